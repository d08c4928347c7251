#pragma once

#include "LinhaArquivo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace zorva::productimport {

// A supplier's label file, read once into one buffer: its stored text (every
// line followed by CR LF) in UTF-8, made in a single pass over the file's
// bytes that decodes them, splits the lines and notes the first control
// character. Every pass of an import run walks linha(1) … linha(n), views of
// that buffer; line n of a finding is linha(n).
//
// Decoding: a byte-order mark (UTF-8, UTF-16 little or big endian) chooses
// its encoding and is dropped (only that first mark: a second one is text);
// without one the file is Windows-1252. Bytes that the mark's encoding
// cannot decode refuse the file (ler() fails naming the first such line).
// Lines end at LF or CR LF; a terminator at the very end of the file does not
// start another line, so "a\r\n" is one line and "a\r\n\r\n" is two, the
// second one empty. A CR not followed by LF stays part of its line (where
// verificarCaracteres() refuses it, as any control character but TAB).
//
// Memory: the buffer is sized by the file (and by what its decoding adds,
// when it grows: LF line ends, characters of more than one byte in UTF-8),
// the file's bytes read into its end and its text written from its start,
// never overtaking them; besides it, a position per line.
class ArquivoFornecedor
{
public:
    ArquivoFornecedor() = default;

    // Reads the file at path. On failure (a file that cannot be read, bytes
    // its mark's encoding cannot decode) returns nothing and, when given,
    // puts the user's message, naming the file, into error.
    static std::optional<ArquivoFornecedor> ler(const QString &path, QString *error = nullptr);
    // The same from bytes already in memory; nome is the file's name without
    // its folder. Bytes that do not decode become replacement characters and
    // linhaInvalida() names the first line that held some.
    static ArquivoFornecedor deBytes(const QString &nome, QByteArrayView bytes);

    // The first line (from 1) with bytes that the byte-order mark's
    // encoding cannot decode; 0 when every line decodes.
    int linhaInvalida() const { return m_linhaInvalida; }

    // Lines may hold no control character but TAB: a NUL or another one
    // (binary content, a stray carriage return) refuses the file before
    // anything reaches the database. Throws ErroConversao naming the first
    // such character's line and position (from 1).
    void verificarCaracteres() const;

    const QString &nome() const { return m_nome; }
    qsizetype quantidadeLinhas() const { return m_linhas.size(); }
    // Line numero (from 1 to quantidadeLinhas()).
    LinhaArquivo linha(qsizetype numero) const;

    // The text stored with the file: every line followed by CR LF, in UTF-8
    // (the buffer itself, shared).
    QByteArray textoArmazenadoUtf8() const { return m_texto; }
    // The same text handed over for its last use: no line is left.
    QByteArray entregarTextoArmazenadoUtf8();

private:
    struct Linha
    {
        qsizetype inicio;  // in m_texto
        qsizetype tamanho; // in positions
    };
    // The first control character of the file.
    struct Controle
    {
        int linha;
        qsizetype posicao;
        char32_t codigo;
    };
    class Decodificacao;

    QString m_nome;
    QByteArray m_texto;
    QList<Linha> m_linhas;
    std::optional<Controle> m_controle;
    int m_linhaInvalida = 0;
};

} // namespace zorva::productimport
