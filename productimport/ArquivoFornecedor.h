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
// its encoding and is dropped; without one the file is Windows-1252.
// Lines end at LF or CR LF; a terminator at the very end of the file does not
// start another line, so "a\r\n" is one line and "a\r\n\r\n" is two, the
// second one empty. A CR not followed by LF stays part of its line.
class ArquivoFornecedor
{
public:
    ArquivoFornecedor() = default;

    // Reads the file at path. On failure returns nothing and, when given,
    // puts the reason into error.
    static std::optional<ArquivoFornecedor> ler(const QString &path, QString *error = nullptr);
    // The same from bytes already in memory; nome is the file's name without
    // its folder.
    static ArquivoFornecedor deBytes(const QString &nome, const QByteArray &bytes);

    const QString &nome() const { return m_nome; }
    const QStringList &linhas() const { return m_linhas; }
    qsizetype quantidadeLinhas() const { return m_linhas.size(); }

    // The text stored with the file: every line followed by CR LF.
    QString textoArmazenado() const;

private:
    QString m_nome;
    QStringList m_linhas;
};

} // namespace zorva::productimport
