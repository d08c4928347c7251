#include "kxArquivoRetorno.h"

#include "kxMensagensCNAB.h"
#include "kxboleto/kxErro.h"

#include <core/Windows1252.h>

#include <QIODevice>

#include <cstring>

namespace {

constexpr qsizetype TamanhoBloco = 64 * 1024;
constexpr char FimDeArquivoDos = '\x1A';

// Whether every byte is below 0x80: the bytes ORed eight at a time, with no
// branch on each.
bool SoAscii(QByteArrayView ABytes)
{
    const char *p = ABytes.data();
    const qsizetype n = ABytes.size();
    quint64 bits = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 oito;
        std::memcpy(&oito, p + i, 8);
        bits |= oito;
    }
    for (; i < n; ++i)
        bits |= uchar(p[i]);
    return (bits & 0x8080808080808080ULL) == 0;
}

// Whether the bytes hold a UTF-8 character of more than one byte: a byte
// that leads one, with the bytes it takes, is valid UTF-8.
bool TemCaractereUtf8(QByteArrayView ABytes)
{
    for (qsizetype i = 0; i < ABytes.size(); ++i) {
        const uchar c = uchar(ABytes[i]);
        const qsizetype n = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        if (n > 0 && i + n <= ABytes.size() && ABytes.sliced(i, n).isValidUtf8())
            return true;
    }
    return false;
}

} // namespace

TkxArquivoRetorno::TkxArquivoRetorno(QIODevice &AArquivo)
    // Each line is decoded on its own; a U+FEFF that begins a line is a
    // character of it, not a mark to drop.
    : TkxRetornoCNAB(true),
      FArquivo(AArquivo),
      FUtf8Decodificador(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom)
{
}

bool TkxArquivoRetorno::Encher()
{
    FBloco.resize(TamanhoBloco);
    const qint64 lidos = FArquivo.read(FBloco.data(), TamanhoBloco);
    if (lidos < 0)
        throw EkxCobranca::Formatada("Não foi possível ler o arquivo retorno: %s", {FArquivo.errorString()});
    FBloco.resize(lidos);
    FPosicao = 0;
    if (FInicio) {
        FInicio = false;
        if (FBloco.startsWith("\xEF\xBB\xBF")) {
            FCodificacao = Codificacao::Utf8;
            FPosicao = 3;
        }
    }
    return lidos > 0;
}

qsizetype TkxArquivoRetorno::Caracteres(const char *ABytes, qsizetype ATamanho, int &AContinuacoes) const
{
    if (FCodificacao != Codificacao::Utf8 && FCodificacao != Codificacao::Utf8SemMarca)
        return ATamanho;
    // One unit per character, two beyond 16 bits; a byte that belongs to no
    // character is one, as the decoder would put a replacement for it.
    qsizetype n = 0;
    for (qsizetype i = 0; i < ATamanho; ++i) {
        const uchar b = uchar(ABytes[i]);
        if ((b & 0xC0) == 0x80 && AContinuacoes > 0) {
            --AContinuacoes;
            continue;
        }
        ++n;
        n += b >= 0xF0;
        AContinuacoes = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    }
    return n;
}

bool TkxArquivoRetorno::SoFinsDeLinhaAteOFim()
{
    while (FPosicao < FBloco.size() || Encher()) {
        const char c = FBloco.at(FPosicao);
        if (c != '\r' && c != '\n')
            return false;
        ++FPosicao;
        // CR LF is one line end.
        if (c == '\n' && FDepoisDeCR) {
            FDepoisDeCR = false;
            continue;
        }
        FDepoisDeCR = c == '\r';
        ++FLinhasVazias;
    }
    return true;
}

bool TkxArquivoRetorno::LerLinha(qint64 ANumero, QString &ALinha, qsizetype ALimite, qsizetype &ATamanho)
{
    if (FLinhasVazias > 0) {
        --FLinhasVazias;
        ALinha.clear();
        ATamanho = 0;
        return true;
    }
    // A character is at most four bytes: a line of more bytes than this is
    // longer than the limit, and only its length is counted from then on.
    const qsizetype guardar = 4 * (ALimite + 1);
    FLinha.clear();
    // Of a line cut at the limit: its characters so far, and the state of
    // the count between blocks.
    qsizetype caracteres = 0;
    int continuacoes = 0;
    bool cortada = false;
    bool conteudo = false;
    bool fimDeLinha = false;
    // The line's bytes, and how many of the last are Ctrl-Z.
    qsizetype bytes = 0;
    qsizetype ctrlZ = 0;
    while (!fimDeLinha) {
        if (FPosicao >= FBloco.size() && !Encher())
            break;
        // A block of the byte-order mark alone.
        if (FPosicao >= FBloco.size())
            continue;
        const char *inicio = FBloco.constData() + FPosicao;
        const qsizetype resta = FBloco.size() - FPosicao;
        if (FDepoisDeCR) {
            FDepoisDeCR = false;
            if (*inicio == '\n') {
                ++FPosicao;
                continue;
            }
        }
        const char *lf = static_cast<const char *>(std::memchr(inicio, '\n', size_t(resta)));
        const qsizetype ateLf = lf ? lf - inicio : resta;
        const char *cr = static_cast<const char *>(std::memchr(inicio, '\r', size_t(ateLf)));
        const qsizetype trecho = cr ? cr - inicio : ateLf;
        const qsizetype cabe = qBound(qsizetype(0), guardar - FLinha.size(), trecho);
        FLinha.append(inicio, cabe);
        if (cabe < trecho) {
            if (!cortada)
                caracteres = Caracteres(FLinha.constData(), FLinha.size(), continuacoes);
            cortada = true;
            caracteres += Caracteres(inicio + cabe, trecho - cabe, continuacoes);
        }
        if (trecho > 0) {
            conteudo = true;
            bytes += trecho;
            qsizetype z = 0;
            while (z < trecho && inicio[trecho - 1 - z] == FimDeArquivoDos)
                ++z;
            ctrlZ = z == trecho ? ctrlZ + z : z;
        }
        fimDeLinha = trecho < resta;
        if (fimDeLinha)
            FDepoisDeCR = inicio[trecho] == '\r';
        FPosicao += trecho + (fimDeLinha ? 1 : 0);
    }
    // A file saved by a DOS editor ends with Ctrl-Z, the DOS end-of-file
    // mark, and an old transfer program fills the file's last block with
    // them: a run of them at the very end of the file (alone on the last
    // line or right after the last record, with or without a line end
    // after it) is no character of the file. Anywhere else Ctrl-Z is a
    // character like any other.
    if (ctrlZ > 0 && (!fimDeLinha || SoFinsDeLinhaAteOFim())) {
        const qsizetype semCtrlZ = bytes - ctrlZ;
        if (semCtrlZ <= FLinha.size()) {
            FLinha.truncate(semCtrlZ);
            cortada = false;
        } else {
            caracteres -= ctrlZ;
        }
        conteudo = cortada || !FLinha.isEmpty();
    }
    if (!fimDeLinha && !conteudo)
        return false;
    if (cortada) {
        ATamanho = caracteres;
        ALinha.clear();
        return true;
    }
    // Widened in place (the record's buffer serves line after line): a
    // line of ASCII, nearly every one, reads the same in every encoding;
    // only another is looked at again, byte by byte.
    ALinha = QLatin1StringView(FLinha);
    if (!SoAscii(FLinha))
        Decodificar(ANumero, ALinha);
    ATamanho = ALinha.size();
    return true;
}

void TkxArquivoRetorno::Decodificar(qint64 ANumero, QString &ALinha)
{
    const QString numero = QString::number(ANumero);
    if (FCodificacao == Codificacao::Indefinida) {
        if (QByteArrayView(FLinha).isValidUtf8()) {
            FCodificacao = Codificacao::Utf8SemMarca;
            FLinhaUtf8 = ANumero;
        } else {
            // A line that is not UTF-8 but holds UTF-8 characters is neither
            // encoding for sure. Bytes of code page 1252 hardly ever make
            // one: its letters are followed by letters, blanks or digits,
            // never by the symbols of 0x80 to 0xBF that would continue it.
            if (TemCaractereUtf8(FLinha))
                throw EkxCobranca::Formatada(kxMensagensCNAB::Utf8SemMarcaInvalido, {numero, numero});
            FCodificacao = Codificacao::Windows1252;
        }
    }
    if (FCodificacao == Codificacao::Windows1252) {
        char16_t *saida = reinterpret_cast<char16_t *>(ALinha.data());
        const uchar *entrada = reinterpret_cast<const uchar *>(FLinha.constData());
        for (qsizetype i = 0; i < FLinha.size(); ++i) {
            if (entrada[i] < 0x80)
                continue;
            // No bank writes the five bytes the code page leaves undefined.
            if (zorva::core::indefinido1252(entrada[i]))
                throw EkxCobranca::Formatada(kxMensagensCNAB::Windows1252Indefinido,
                                             {numero, QString::number(entrada[i])});
            saida[i] = zorva::core::codePoint1252(entrada[i]);
        }
        return;
    }
    FUtf8Decodificador.resetState();
    ALinha = FUtf8Decodificador.decode(FLinha);
    if (!FUtf8Decodificador.hasError())
        return;
    if (FCodificacao == Codificacao::Utf8)
        throw EkxCobranca::Formatada(kxMensagensCNAB::Utf8Invalido, {numero});
    throw EkxCobranca::Formatada(kxMensagensCNAB::Utf8SemMarcaInvalido, {numero, QString::number(FLinhaUtf8)});
}
