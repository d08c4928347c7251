#include "kxLeitorCNAB.h"

#include "kxboleto/kxErro.h"
#include "kxboleto/kxRotinas.h"

#include <algorithm>

namespace {

bool SoDigitos(QStringView ATexto)
{
    for (QChar c : ATexto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return !ATexto.isEmpty();
}

qint64 Numero(QStringView ATexto)
{
    if (!SoDigitos(ATexto) || ATexto.size() > 18)
        throw EkxCobranca::ConversaoInvalida(ATexto.toString());
    qint64 valor = 0;
    for (QChar c : ATexto)
        valor = valor * 10 + (c.unicode() - u'0');
    return valor;
}

} // namespace

QString TkxLeitorCNAB::Texto(int ADe, int AAte) const
{
    if (ADe < 1 || AAte < ADe || ADe > FLinha.size())
        return QString();
    return FLinha.mid(ADe - 1, AAte - ADe + 1);
}

QString TkxLeitorCNAB::Aparado(int ADe, int AAte) const
{
    return kxAparar(Texto(ADe, AAte));
}

QChar TkxLeitorCNAB::Caractere(int APosicao) const
{
    return APosicao >= 1 && APosicao <= FLinha.size() ? FLinha.at(APosicao - 1) : QChar();
}

qint64 TkxLeitorCNAB::Inteiro(int ADe, int AAte, bool AAparar) const
{
    return Numero(AAparar ? Aparado(ADe, AAte) : Texto(ADe, AAte));
}

TkxValor TkxLeitorCNAB::Valor(int ADe, int AAte, bool AAparar) const
{
    return TkxValor::DeCentavos(Inteiro(ADe, AAte, AAparar));
}

TkxDataHora TkxLeitorCNAB::DataDDMMAA(int ADe, int AAte) const
{
    return Data(ADe, AAte, false);
}

TkxDataHora TkxLeitorCNAB::DataDDMMAAAA(int ADe, int AAte) const
{
    return Data(ADe, AAte, true);
}

TkxDataHora TkxLeitorCNAB::Data(int ADe, int AAte, bool AAnoCom4) const
{
    const QString texto = Texto(ADe, AAte);
    const int largura = AAnoCom4 ? 8 : 6;
    // Records that settle nothing carry their dates as zeros or blanks.
    if (texto.size() == largura
        && std::all_of(texto.begin(), texto.end(), [](QChar c) { return c == u'0' || c == u' '; }))
        return 0;
    if (texto.size() != largura || !SoDigitos(texto))
        throw EkxCobranca::Formatada("'%s' não é uma data válida", {texto});
    const int dia = texto.left(2).toInt();
    const int mes = texto.mid(2, 2).toInt();
    int ano = texto.mid(4).toInt();
    if (!AAnoCom4)
        ano += ano > 69 ? 1900 : 2000;
    const QDate data(ano, mes, dia);
    if (!data.isValid() || ano < 1)
        throw EkxCobranca::Formatada("'%s' não é uma data válida", {texto});
    return kxDataHora(data);
}
