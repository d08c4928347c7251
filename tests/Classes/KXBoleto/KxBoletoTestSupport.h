#pragma once
// Shared set-up of the bank-slip tests: the registered rules, a fixed clock
// and a title with every bank field filled.

#include "kxboleto/kxCobranca.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace Qt::StringLiterals;

class KxBoletoTest : public ::testing::Test
{
protected:
    // The day the yy-dependent rules see: 2026-03-15.
    static QDate Hoje() { return QDate(2026, 3, 15); }

    void SetUp() override
    {
        RegistrarRegrasBancos();
        TkxRelogio::Definir(&KxBoletoTest::Hoje);
    }
    void TearDown() override { TkxRelogio::Definir({}); }

    // A title of the given bank with every field that some rule reads.
    static void Preencher(TkxTitulo &t, const QString &banco)
    {
        TkxContaBancaria &conta = *t.Cedente()->ContaBancaria();
        TkxCedente &cedente = *t.Cedente();
        conta.Banco()->SetCodigo(banco);
        conta.CodigoAgencia = u"1234"_s;
        conta.DigitoAgencia = u"5"_s;
        conta.PostoAgencia = u"07"_s;
        conta.NumeroConta = u"123456"_s;
        conta.DigitoConta = u"7"_s;
        conta.TipoConta = u"01"_s;
        conta.TipoContrato = u"02"_s;
        conta.NumeroContrato = u"1234567"_s;
        conta.DigitoContrato = u"3"_s;
        conta.UsoBanco = u" 77 "_s;
        conta.ImprimirDigitoBoleto = 1;
        cedente.CodigoCedente = u"7654321"_s;
        cedente.DigitoCodigoCedente = u"8"_s;
        cedente.CodigoConvenio = u"123456"_s;
        cedente.CodigoEmpresaBanco = u"98765432"_s;
        t.NossoNumero = u"12345678"_s;
        t.Carteira = u"09"_s;
        t.EspecieDocumento = edDuplicataMercantil;
        t.Parcela = u"1"_s;
        t.DataJuliana = u"1234"_s;
        t.DataVencimento = kxDataHora(QDate(2025, 7, 15));
        t.ValorDocumento = TkxValor::DeCentavos(123456);
    }
};
