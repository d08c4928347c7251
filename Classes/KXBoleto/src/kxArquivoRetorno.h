#pragma once
// A return file read from a device in blocks, one line at a time. The file
// is single-byte text in the Windows code page 1252, unless it begins with a
// UTF-8 byte-order mark: then it is UTF-8. A line holding a byte that code
// page 1252 leaves undefined, or one that is not valid UTF-8, is refused with
// its number. Ctrl-Z (the DOS end-of-file mark) at the file's end, once or
// more, followed by nothing but line ends, is no character of it. A file is
// read whole: it must end with its trailer.

#include "kxRetornoCNAB.h"

#include <QByteArray>
#include <QStringDecoder>

class QIODevice;

class TkxArquivoRetorno final : public TkxRetornoCNAB
{
public:
    // The device stays the caller's and must stay open while it is read.
    explicit TkxArquivoRetorno(QIODevice &AArquivo);

protected:
    bool LerLinha(qint64 ANumero, QString &ALinha, qsizetype ALimite, qsizetype &ATamanho) override;

private:
    // The next block of the device; false at its end.
    bool Encher();
    // Whether nothing but line ends follows, to the end of the file. The
    // line ends passed over on the way are kept as the empty lines they
    // make, for a file that goes on after them.
    bool SoFinsDeLinhaAteOFim();
    // Characters (UTF-16 units, as a record holds them) of bytes of a line
    // not kept whole; AContinuacoes carries a character's remaining bytes
    // from one call to the next.
    qsizetype Caracteres(const char *ABytes, qsizetype ATamanho, int &AContinuacoes) const;

    QIODevice &FArquivo;
    QByteArray FBloco;
    qsizetype FPosicao = 0;
    // The bytes of the line being read, as far as they are kept.
    QByteArray FLinha;
    QStringDecoder FUtf8Decodificador;
    bool FUtf8 = false;
    bool FInicio = true;
    // The last line ended with CR: an LF right after it belongs to it.
    bool FDepoisDeCR = false;
    // Empty lines read ahead and not yet handed on.
    qint64 FLinhasVazias = 0;
};
