/*
 * Packs records one after another into blocks of equal size and turns them back into titles on
 * request. Guardar opens a title and GuardarSegundo may complete it, before the next Guardar. Each
 * title keeps one offset over all blocks, from which Registro finds the block and the place in it.
 */
#include "kxTitulosLidos.h"

#include "kxboleto/kxTitulo.h"

#include <cstring>

namespace {

// Offsets are split by this size, so all blocks must have it.
constexpr qsizetype TamanhoBloco = 1024 * 1024;
// The most a record takes: a 400-position record in UTF-16.
constexpr qsizetype MaiorRegistro = 2 * 400;

} // namespace

TkxTitulosLidos::~TkxTitulosLidos() = default;

std::unique_ptr<TkxTitulo> TkxTitulosLidos::Montar(int AIndice) const
{
    const Titulo &t = FTitulos.at(size_t(AIndice));
    const QString primeiro = Registro(t.inicio, t.tamanho[0], t.utf16 & 1);
    // The second record starts where the first ends. A title of one record has length 0 here and
    // gives an empty text.
    const QString segundo = Registro(t.inicio + t.tamanho[0], t.tamanho[1], t.utf16 & 2);
    auto titulo = std::make_unique<TkxTitulo>();
    Preencher(primeiro, segundo, *titulo);
    return titulo;
}

void TkxTitulosLidos::Guardar(QStringView ARegistro)
{
    // Room for both records of the title in one block: they lie together.
    Reservar(2 * MaiorRegistro);
    // Taken after Reservar, which may have opened a new block: 300 bytes into the second block
    // this is 1048576 + 300 = 1048876.
    const quint64 inicio = quint64(FBlocos.size() - 1) * TamanhoBloco + quint64(FUsado);
    const auto [tamanho, utf16] = Acrescentar(ARegistro);
    FTitulos.push_back({inicio, {tamanho, 0}, quint8(utf16 ? 1 : 0)});
}

void TkxTitulosLidos::GuardarSegundo(QStringView ARegistro)
{
    Titulo &t = FTitulos.back();
    // Opens no new block: Guardar made sure of 1600 bytes, and the first record took at most 800.
    const auto [tamanho, utf16] = Acrescentar(ARegistro);
    t.tamanho[1] = tamanho;
    t.utf16 |= utf16 ? 2 : 0;
}

char *TkxTitulosLidos::Reservar(qsizetype ABytes)
{
    if (FBlocos.empty() || FUsado + ABytes > TamanhoBloco) {
        FBlocos.push_back(std::make_unique_for_overwrite<char[]>(size_t(TamanhoBloco)));
        // Reserving does not use up the room; Acrescentar moves FUsado on by the bytes really
        // written.
        FUsado = 0;
    }
    return FBlocos.back().get() + FUsado;
}

std::pair<quint16, bool> TkxTitulosLidos::Acrescentar(QStringView ARegistro)
{
    Q_ASSERT(ARegistro.size() <= 400);
    char *saida = Reservar(MaiorRegistro);
    const qsizetype n = ARegistro.size();
    const char16_t *entrada = ARegistro.utf16();
    char16_t maior = 0;
    for (qsizetype i = 0; i < n; ++i) {
        saida[i] = char(entrada[i]);
        // The codes joined by OR stay within 0xFF exactly when each of them does. Otherwise the
        // bytes just written are overwritten with the UTF-16 form.
        maior |= entrada[i];
    }
    if (maior <= 0xFF) {
        FUsado += n;
        return {quint16(n), false};
    }
    // Kept as it is: nothing of it changes on the way back.
    std::memcpy(saida, entrada, size_t(2 * n));
    FUsado += 2 * n;
    return {quint16(2 * n), true};
}

QString TkxTitulosLidos::Registro(quint64 AInicio, quint16 ATamanho, bool AUtf16) const
{
    const char *bytes = FBlocos[size_t(AInicio / TamanhoBloco)].get() + AInicio % TamanhoBloco;
    if (!AUtf16)
        return QString::fromLatin1(bytes, ATamanho);
    QString registro(ATamanho / 2, Qt::Uninitialized);
    // Copied bytewise, since after a single-byte record of odd length the UTF-16 text starts at an
    // odd address.
    std::memcpy(registro.data(), bytes, ATamanho);
    return registro;
}
