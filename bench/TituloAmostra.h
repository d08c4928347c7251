/*
 * Fills one title in place, so the same banco and n always give the same field values. Most fields
 * take constants; the varied ones come from n alone, some through a modulo that keeps them in a
 * bounded range. Payee, bank account and payer are reached through pointers the title hands out,
 * so nothing is returned.
 */
#pragma once
// A slip title of the given bank with every field some rule, layout or file
// reads, varied by n (nosso número, due date, amount, payer), for the
// bank-slip benchmarks.

#include "kxboleto/kxCobranca.h"

#include <QDate>
#include <QStringList>

inline void PreencherTituloAmostra(TkxTitulo &t, const QString &banco, int n)
{
    using namespace Qt::StringLiterals;
    // These references write straight into the objects reached from t; no copy has to be stored
    // back.
    TkxCedente &c = *t.Cedente();
    TkxContaBancaria &conta = *c.ContaBancaria();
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
    conta.ImprimirDigitoBoleto = 1;
    c.CodigoCedente = u"7654321"_s;
    c.DigitoCodigoCedente = u"8"_s;
    c.CodigoConvenio = u"123456"_s;
    c.CodigoEmpresaBanco = u"98765432"_s;
    c.TipoInscricao = tiPessoaJuridica;
    c.NumeroCPFCGC = u"12345678000195"_s;
    c.Nome = u"Frigorífico São João Ltda"_s;
    // Seven digits, which every bank's field holds whole.
    t.NossoNumero = QString::number(1000000 + n % 9000000);
    t.Carteira = u"09"_s;
    t.Parcela = u"1"_s;
    t.DataJuliana = u"1234"_s;
    t.NumeroDocumento = u"DOC-"_s + QString::number(n);
    // The due date cycles every 60 values of n: n = 0 gives 20 April 2026, n = 59 gives 18 June,
    // and n = 60 starts again.
    t.DataVencimento = kxDataHora(QDate(2026, 4, 20).addDays(n % 60));
    t.DataDocumento = kxDataHora(QDate(2026, 3, 10));
    // Amounts are in cents: n = 10 gives 123456 + 370 = 123826, that is 1238.26.
    t.ValorDocumento = TkxValor::DeCentavos(123456 + 37 * n);
    t.ValorMoraJuros = TkxValor::DeCentavos(45);
    // Derived from the due date, so it must come after that assignment.
    t.DataMoraJuros = t.DataVencimento + 1;
    t.GeraObsevacaoPadraoVariaveis = 1;
    t.Instrucoes = QStringList{u"Não receber após 30 dias"_s};
    TkxPessoa &s = *t.Sacado();
    s.TipoInscricao = tiPessoaFisica;
    s.NumeroCPFCGC = u"12345678909"_s;
    s.Nome = u"Maria da Conceição Íris "_s + QString::number(n);
    s.Endereco()->Rua = u"Rua das Flores"_s;
    s.Endereco()->Numero = QString::number(n % 1000);
    s.Endereco()->Bairro = u"Centro Histórico"_s;
    s.Endereco()->SetCEP(u"89010000"_s);
    s.Endereco()->Cidade = u"Blumenau"_s;
    s.Endereco()->SetEstado(u"SC"_s);
}
