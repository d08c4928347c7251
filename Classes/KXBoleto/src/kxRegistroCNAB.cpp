#include "kxRegistroCNAB.h"

#include "kxMensagensCNAB.h"
#include "kxboleto/kxErro.h"
#include "kxboleto/kxTitulo.h"
#include "kxboleto/kxTituloList.h"
#include "kxboleto/kxRotinas.h"

#include <cmath>

namespace {

[[noreturn]] void FalhaDeLayout(const QString &AMotivo)
{
    throw EkxCobranca(QStringLiteral("Registro de arquivo remessa mal formado: ") + AMotivo);
}

QDate DataDoCampo(TkxDataHora AData)
{
    if (!std::isfinite(AData) || std::fabs(AData) > 3.0e6)
        throw EkxCobranca::Formatada("Data fora dos limites do arquivo remessa: %s", {QString::number(AData)});
    const QDate data = kxData(AData);
    if (data.year() < 1 || data.year() > 9999)
        throw EkxCobranca::Formatada("Data fora dos limites do arquivo remessa: %s", {QString::number(AData)});
    return data;
}

QString DoisDigitos(int AValor)
{
    return QString::number(AValor).rightJustified(2, QLatin1Char('0'));
}

} // namespace

TkxRegistroCNAB::TkxRegistroCNAB(int ATamanho)
    : FTexto(ATamanho, QLatin1Char(' ')), FOcupado(size_t(ATamanho), false)
{
}

TkxRegistroCNAB &TkxRegistroCNAB::Campo(int ADe, int AAte, const QString &AValor)
{
    if (ADe < 1 || AAte > FTexto.size() || ADe > AAte)
        FalhaDeLayout(QStringLiteral("posições %1-%2 fora do registro").arg(ADe).arg(AAte));
    if (AValor.size() != AAte - ADe + 1)
        FalhaDeLayout(QStringLiteral("o campo %1-%2 recebeu %3 caracteres").arg(ADe).arg(AAte).arg(AValor.size()));
    for (int p = ADe; p <= AAte; ++p) {
        if (FOcupado[size_t(p - 1)])
            FalhaDeLayout(QStringLiteral("a posição %1 foi escrita duas vezes").arg(p));
        FOcupado[size_t(p - 1)] = true;
    }
    FTexto.replace(ADe - 1, AValor.size(), AValor);
    return *this;
}

QString TkxRegistroCNAB::Texto() const
{
    for (size_t p = 0; p < FOcupado.size(); ++p) {
        if (!FOcupado[p])
            FalhaDeLayout(QStringLiteral("a posição %1 ficou sem campo").arg(p + 1));
    }
    for (QChar c : FTexto) {
        if (c < QLatin1Char(' ') || c > QLatin1Char('~'))
            FalhaDeLayout(QStringLiteral("caractere fora do ASCII (%1)").arg(c.unicode()));
    }
    return FTexto;
}

namespace kxCNAB {

QString A(const QString &AValor, int n)
{
    return FormatarCampo(AValor, n, true, QLatin1Char(' '));
}

QString N(const QString &AValor, int n)
{
    return FormatarCampo(AValor, n, false, QLatin1Char('0'));
}

QString A0(const QString &AValor, int n)
{
    return FormatarCampo(AValor, n, true, QLatin1Char('0'));
}

QString NB(const QString &AValor, int n)
{
    return FormatarCampo(AValor, n, false, QLatin1Char(' '));
}

QString Brancos(int n)
{
    return QString(n, QLatin1Char(' '));
}

QString Zeros(int n)
{
    return QString(n, QLatin1Char('0'));
}

QString Numero(qint64 AValor, int n)
{
    if (AValor < 0)
        throw EkxCobranca::Formatada("Número negativo não cabe no arquivo remessa: %s", {QString::number(AValor)});
    return N(QString::number(AValor), n);
}

QString DDMMAA(TkxDataHora AData)
{
    const QDate d = DataDoCampo(AData);
    return DoisDigitos(d.day()) + DoisDigitos(d.month()) + DoisDigitos(d.year() % 100);
}

QString DDMMAAAA(TkxDataHora AData)
{
    const QDate d = DataDoCampo(AData);
    return DoisDigitos(d.day()) + DoisDigitos(d.month()) + QString::number(d.year()).rightJustified(4, QLatin1Char('0'));
}

QString HHMMSS(TkxDataHora AData)
{
    DataDoCampo(AData);
    const double fracao = std::fabs(AData - std::trunc(AData));
    const qint64 ms = qMin<qint64>(qint64(std::llround(fracao * 86400000.0)), 86399999);
    const QTime hora = QTime::fromMSecsSinceStartOfDay(int(ms));
    return DoisDigitos(hora.hour()) + DoisDigitos(hora.minute()) + DoisDigitos(hora.second());
}

QString Valor(const TkxValor &AValor, int n)
{
    const qint64 centavos = AValor.CentavosArredondados();
    const QString texto = QString::number(centavos);
    if (centavos < 0 || texto.size() > n)
        throw EkxCobranca::Formatada("Valor fora dos limites do arquivo remessa: %s centavos (até %s dígitos)",
                                     {texto, QString::number(n)});
    return texto.rightJustified(n, QLatin1Char('0'));
}

} // namespace kxCNAB

namespace kxCNAB {

QString DoTitulo(const TkxTitulo &ATitulo, const std::function<QString()> &ARegistro)
{
    try {
        return ARegistro();
    } catch (const EkxCobranca &e) {
        throw EkxCobranca::Formatada(kxMensagensCNAB::CampoDoTitulo,
                                     {e.Mensagem(), ATitulo.NossoNumero, ATitulo.SeuNumero});
    }
}

QString Logradouro(const TkxPessoa &APessoa)
{
    const TkxEndereco &e = *APessoa.Endereco();
    return e.Rua + QLatin1Char(' ') + e.Numero + QLatin1Char(' ') + e.Complemento;
}

} // namespace kxCNAB

void kxCNAB::Entregar(TkxTituloList &ATitulos, std::vector<std::unique_ptr<TkxTitulo>> &ALidos)
{
    for (std::unique_ptr<TkxTitulo> &t : ALidos)
        ATitulos.Insert(ATitulos.Count(), t.release());
    ALidos.clear();
}
