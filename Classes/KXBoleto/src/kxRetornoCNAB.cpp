/*
 * Walks a return file line by line through a queue of lines read ahead, placed in front of the
 * source a subclass supplies in LerLinha. Proximo empties that queue before it asks the source
 * again, so a look ahead with TemLinhas changes neither the order of the lines nor their numbers.
 */
#include "kxRetornoCNAB.h"

#include "kxMensagensCNAB.h"
#include "kxboleto/kxErro.h"

TkxRetornoCNAB::~TkxRetornoCNAB() = default;

bool TkxRetornoCNAB::Proximo()
{
    if (!FAdiante.empty()) {
        // The entry leaves the queue and is counted before its error is rethrown, so the next call
        // goes on to the line after it.
        LinhaLida linha = std::move(FAdiante.front());
        FAdiante.erase(FAdiante.begin());
        ++FLinha;
        if (linha.erro)
            std::rethrow_exception(linha.erro);
        FRegistro = std::move(linha.texto);
        FTamanho = linha.tamanho;
        ExigirLargura();
        return true;
    }
    if (FFim || !LerLinha(FLinha + 1, FRegistro, Limite(), FTamanho)) {
        FFim = true;
        FRegistro.clear();
        FTamanho = 0;
        return false;
    }
    ++FLinha;
    ExigirLargura();
    return true;
}

bool TkxRetornoCNAB::ProximoRegistro()
{
    // A line end doubled on the way (CR CR LF) leaves an empty line between
    // records.
    while (Proximo()) {
        if (FTamanho > 0)
            return true;
    }
    return false;
}

bool TkxRetornoCNAB::TemLinhas(int ALinhas)
{
    while (FLinha + qsizetype(FAdiante.size()) < ALinhas && !FFim) {
        LinhaLida linha;
        try {
            if (!LerLinha(FLinha + qint64(FAdiante.size()) + 1, linha.texto, Limite(), linha.tamanho)) {
                FFim = true;
                break;
            }
        } catch (const EkxCobranca &) {
            // The failure is kept in the line's place and counts as a line.
            linha.erro = std::current_exception();
        }
        FAdiante.push_back(std::move(linha));
    }
    return FLinha + qsizetype(FAdiante.size()) >= ALinhas;
}

void TkxRetornoCNAB::DefinirLargura(int ALargura, bool AInteiros)
{
    FLargura = ALargura;
    FInteiros = AInteiros;
    if (FLinha > 0 && !FFim)
        ExigirLargura();
}

void TkxRetornoCNAB::ExigirLargura() const
{
    if (FLargura > 0 && FTamanho > FLargura)
        throw EkxCobranca::Formatada(kxMensagensCNAB::RegistroLongo,
                                     {QString::number(FLinha), QString::number(FTamanho), QString::number(FLargura)});
    // An empty line holds no record (a doubled line end).
    if (FInteiros && FTamanho > 0 && FTamanho < FLargura)
        throw EkxCobranca::Formatada(kxMensagensCNAB::RegistroCurto,
                                     {QString::number(FLinha), QString::number(FTamanho), QString::number(FLargura)});
}
