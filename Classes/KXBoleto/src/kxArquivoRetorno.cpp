#include "kxArquivoRetorno.h"

#include "kxMensagensCNAB.h"
#include "kxboleto/kxErro.h"

#include <core/Citacao.h>
#include <core/Windows1252.h>

#include <QIODevice>

#include <cstring>

namespace {

constexpr qsizetype TamanhoBloco = 64 * 1024;
constexpr char FimDeArquivoDos = '\x1A';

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
            FUtf8 = true;
            FPosicao = 3;
        }
    }
    return lidos > 0;
}

qsizetype TkxArquivoRetorno::Caracteres(const char *ABytes, qsizetype ATamanho, int &AContinuacoes) const
{
    if (!FUtf8)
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
    if (FUtf8) {
        FUtf8Decodificador.resetState();
        ALinha = FUtf8Decodificador.decode(FLinha);
        if (FUtf8Decodificador.hasError())
            throw EkxCobranca::Formatada(kxMensagensCNAB::Utf8Invalido, {QString::number(ANumero)});
    } else {
        // Widened in place: the record's buffer serves line after line. A
        // line of bytes outside 0x80-0x9F (nearly every one) is Latin-1.
        ALinha.resize(FLinha.size());
        QChar *saida = ALinha.data();
        const uchar *entrada = reinterpret_cast<const uchar *>(FLinha.constData());
        bool de80a9F = false;
        for (qsizetype i = 0; i < FLinha.size(); ++i) {
            saida[i] = QChar(char16_t(entrada[i]));
            de80a9F |= (entrada[i] & 0xE0) == 0x80;
        }
        if (de80a9F) {
            // The five bytes code page 1252 leaves undefined keep their C1
            // control code point: no bank writes them.
            const QChar *indefinido = nullptr;
            for (qsizetype i = FLinha.size() - 1; i >= 0; --i) {
                saida[i] = QChar(zorva::core::codePoint1252(entrada[i]));
                if (saida[i].unicode() >= 0x80 && saida[i].unicode() <= 0x9F)
                    indefinido = saida + i;
            }
            if (indefinido)
                throw EkxCobranca(kxFormatarMensagem(kxMensagensCNAB::Windows1252Invalido, {QString::number(ANumero)})
                                  + zorva::core::avisoDeControle(QStringView(indefinido, 1)));
        }
    }
    ATamanho = ALinha.size();
    return true;
}
