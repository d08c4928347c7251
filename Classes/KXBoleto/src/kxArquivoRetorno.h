#pragma once
// A return file read from a device in blocks, one line at a time. A file
// that begins with a UTF-8 byte-order mark is UTF-8. Any other is told by
// its first line holding a byte of 0x80 or above (the lines before it are
// ASCII, the same text in both encodings): when every such byte of that line
// belongs to a well-formed UTF-8 character, the file is UTF-8 saved without
// its mark, as many editors save it, and reads as with the mark; when none
// does, it is single-byte text in the Windows code page 1252, as the banks
// write it; a line of both (UTF-8 characters and bytes that make none)
// looks like UTF-8 and is not, and is refused saying the file may be UTF-8.
// The encoding told holds for the rest of the file, which is read on as it
// comes, never ahead to tell it. A line of a UTF-8 file that is not valid
// UTF-8, or of a Windows-1252 file holding a byte the code page leaves
// undefined, is refused with its number. Positions are characters, whatever
// the encoding. Ctrl-Z (the DOS end-of-file mark) at the file's end, once
// or more, followed by nothing but line ends, is no character of it. A file
// is read whole: it must end with its trailer.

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
    // not kept whole, in the encoding told so far (a byte each before it is
    // told); AContinuacoes carries a character's remaining bytes from one
    // call to the next.
    qsizetype Caracteres(const char *ABytes, qsizetype ATamanho, int &AContinuacoes) const;
    // The text of line ANumero, held whole in FLinha and holding a byte of
    // 0x80 or above, into ALinha (widened from its bytes already); tells the
    // file's encoding when it is not told yet.
    void Decodificar(qint64 ANumero, QString &ALinha);

    enum class Codificacao { Indefinida, Windows1252, Utf8, Utf8SemMarca };

    QIODevice &FArquivo;
    QByteArray FBloco;
    qsizetype FPosicao = 0;
    // The bytes of the line being read, as far as they are kept.
    QByteArray FLinha;
    QStringDecoder FUtf8Decodificador;
    Codificacao FCodificacao = Codificacao::Indefinida;
    // The line that told a file without mark UTF-8.
    qint64 FLinhaUtf8 = 0;
    bool FInicio = true;
    // The last line ended with CR: an LF right after it belongs to it.
    bool FDepoisDeCR = false;
    // Empty lines read ahead and not yet handed on.
    qint64 FLinhasVazias = 0;
};
