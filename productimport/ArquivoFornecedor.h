#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zorva::productimport {

// A supplier's label file, read once into memory. Every pass of an import
// run walks lines(); line n of a finding is lines()[n - 1].
//
// Decoding: a byte-order mark (UTF-8, UTF-16 little or big endian) chooses
// its encoding and is dropped (only that first mark: a second one is text);
// without one the file is Windows-1252. Bytes that the mark's encoding
// cannot decode refuse the file (ler() fails naming the first such line).
// Lines end at LF or CR LF; a terminator at the very end of the file does not
// start another line, so "a\r\n" is one line and "a\r\n\r\n" is two, the
// second one empty. A CR not followed by LF stays part of its line (where
// verificarCaracteres() refuses it, as any control character but TAB).
class ArquivoFornecedor
{
public:
    ArquivoFornecedor() = default;

    // Reads the file at path. On failure (a file that cannot be read, bytes
    // its mark's encoding cannot decode) returns nothing and, when given,
    // puts the user's message, naming the file, into error.
    static std::optional<ArquivoFornecedor> ler(const QString &path, QString *error = nullptr);
    // The same from bytes already in memory; nome is the file's name without
    // its folder. Undecodable bytes become replacement characters and
    // linhaInvalida() names the first line that held some.
    static ArquivoFornecedor deBytes(const QString &nome, const QByteArray &bytes);
    // The same, taking the bytes over: a file without a byte-order mark
    // becomes its stored UTF-8 text in the same buffer.
    static ArquivoFornecedor deBytes(const QString &nome, QByteArray &&bytes);

    // The first line (from 1) with bytes that the byte-order mark's
    // encoding cannot decode; 0 when every line decodes.
    int linhaInvalida() const { return m_linhaInvalida; }

    // Lines may hold no control character but TAB: a NUL or another one
    // (binary content, a stray carriage return) refuses the file before
    // anything reaches the database. Throws ErroConversao naming the first
    // such character's line and position (from 1).
    void verificarCaracteres() const;

    const QString &nome() const { return m_nome; }
    const QStringList &linhas() const { return m_linhas; }
    qsizetype quantidadeLinhas() const { return m_linhas.size(); }

    // The text stored with the file: every line followed by CR LF.
    QString textoArmazenado() const;
    // The same text in UTF-8: made from the file's own bytes, in their
    // buffer, for a file in code page 1252; otherwise built line by line
    // (never whole in UTF-16).
    QByteArray textoArmazenadoUtf8() const;
    // The same for the lines' last use: each line is released once its text
    // is written, so that the lines and the text are not both held whole;
    // no line is left afterwards.
    QByteArray entregarTextoArmazenadoUtf8();

private:
    QString m_nome;
    QStringList m_linhas;
    QByteArray m_texto; // the stored text made from the file's bytes, when it was
    int m_linhaInvalida = 0;
};

} // namespace zorva::productimport
