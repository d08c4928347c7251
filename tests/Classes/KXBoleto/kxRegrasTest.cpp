// The 28 bank rules, each against values reckoned from its written rules:
// nosso-número digit, free field, printed boxes, and the full bar code with
// its typeable line. Every title starts from the same filled title
// (KxBoletoTest::Preencher: branch 1234-5, account 123456-7, beneficiary
// 7654321-8, nosso número 12345678, portfolio 09, due 2025-07-15, 1234,56)
// and changes what its row says. The slip's own values go in as
// <AC> <NN> <CA> <ES> <UB>, so a box that a rule leaves alone shows them.
#include "KxBoletoTestSupport.h"

#include "kxboleto/kxDataHora.h"

#include <functional>
#include <limits>
#include <ostream>

namespace {

// Runs a table of slip cases through the bank rules and compares the results as exact text. A Caso
// row holds a bank code, a function that alters a prepared title, and the strings expected from
// it. For each test on a row, KxRegras builds a new title, fills it for the bank and then applies
// the row's change, in that order. The checks take two roads: the nosso-número digit and the bar
// code are asked of the title, the free field and the printed boxes of the rule found in the
// registry. Two tests at the end do not run per row: one feeds bad due dates to bank 409, the
// other fails when a registered rule has no row.
struct Caso
{
    const char *banco;
    // Only labels the case in test names and listings, so it may be empty. The index added by
    // NomeDoCaso keeps two empty labels apart.
    const char *descricao;
    // Receives the title, its bank account and its beneficiary by reference, after Preencher has
    // run, so a row states only what differs from the common title. An empty body means the common
    // title is tested as it is.
    std::function<void(TkxTitulo &, TkxContaBancaria &, TkxCedente &)> ajuste;
    // Kept as text because it is not always one decimal digit: a row of bank 237 expects "P", and
    // bank 021 expects two digits such as "90".
    const char *digito;
    // Always 25 digits, the last part of the bar code, laid out differently from bank to bank. In
    // the first row it splits into branch 1234, portfolio 09, nosso número 00012345678, account
    // 0123456 and a closing 0. In the "correspondente 229" row the beneficiary code 123456789
    // takes the account's place and only its last seven digits, 3456789, fit.
    const char *campoLivre;
    // In the order of FormatarBoleto's output arguments: branch/beneficiary, nosso número,
    // portfolio, document kind, bank use. Blanks count, as in "09 " or " 77 ", since the
    // comparison is exact. An empty string means that the rule cleared the box, which is not the
    // same as leaving the marker in it.
    const char *impressos[5];
    // 44 digits: bank (3), currency 9, check digit, due-date factor (4), amount in cents (10),
    // free field (25). In the first row these are 237, 9, 3, 1143, 0000123456 and the free field.
    // The check digit is modulo 11 over the other 43 digits with weights 2 to 9 from the right:
    // the sum is 635, the remainder 8, and 11 - 8 = 3. The factor for 2025-07-15 would count on to
    // 10143, but has only four places and restarted at 1000 on 2025-02-22, giving 1143.
    const char *codigo;
    // The same data in another order: bank, currency and the first 5 free-field digits, then two
    // groups of 10 free-field digits, each of the three groups closed by a modulo 10 digit. The
    // bar code's check digit, the factor and the amount follow. In the first row 237912340 gives
    // the sum 35, so its digit is 5 and the group reads 23791.23405. A change in the free field
    // therefore has to be carried into both this string and the bar code.
    const char *linha;
};

// Several rows for one bank take different branches of its rule or hit edge remainders. For bank
// 237 the digit runs over portfolio plus an 11-digit nosso número, with weights 2 to 7 from the
// right. Portfolio 09 and number 2 give 63 + 4 = 67, remainder 1, shown as "P"; number 7 gives 63
// + 14 = 77, remainder 0, shown as "0"; portfolio 19 and number 2 give 69, remainder 3, so 11 - 3
// = 8. New rows are best added at the end, because the row's position is part of its test name.
const Caso casos[] = {
    {"237", "sem correspondente", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "8", "1234090001234567801234560",
     {"1234-5/7654321-8", "09/00012345678-8", "09", "DM", " 77 "},
     "23793114300001234561234090001234567801234560", "23791.23405 90001.234567 78012.345605 3 11430000123456"},
    {"237", "regra padrao", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.NossoNumeroRegraPadrao = 1; cedente.CodigoCedente = u"12345"_s; },
     "8", "1234090001234567801234560",
     {"1234-5/0012345-8", "009/1234/2345678-8", "009", "DM", "0000077"},
     "23793114300001234561234090001234567801234560", "23791.23405 90001.234567 78012.345605 3 11430000123456"},
    {"237", "correspondente 422", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.BancoCorrespondente = u"422"_s; conta.UsoBanco = u""_s; },
     "7", "1234092612345678901234560",
     {"1234-5/7654321-8", "09/26123456789-7", "09", "DM", "CIP130"},
     "23798114300001234561234092612345678901234560", "23791.23405 92612.345675 89012.345602 8 11430000123456"},
    {"237", "correspondente 229", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.BancoCorrespondente = u"229"_s; cedente.CodigoCedente = u"123456789"_s; },
     "8", "1234090001234567834567890",
     {"1234-5/123456789-8", "09/00012345678-8", "09", "DM", " 77 "},
     "23799114300001234561234090001234567834567890", "23791.23405 90001.234567 78345.678904 9 11430000123456"},
    {"237", "correspondente 320", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.BancoCorrespondente = u"320"_s; conta.CodigoAgenciaCorrespondente = u"45"_s; },
     "3", "1234090001234567801234560",
     {"1234-5/7654321-8", "09/00012345678-3", "09", "DM", " 77 "},
     "23793114300001234561234090001234567801234560", "23791.23405 90001.234567 78012.345605 3 11430000123456"},
    {"237", "correspondente 422 com uso do banco", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.BancoCorrespondente = u"422"_s; },
     "7", "1234092612345678901234560",
     {"1234-5/7654321-8", "09/26123456789-7", "09", "DM", "77"},
     "23798114300001234561234092612345678901234560", "23791.23405 92612.345675 89012.345602 8 11430000123456"},
    {"237", "regra padrao nosso numero de 11", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.NossoNumeroRegraPadrao = 1; t.NossoNumero = u"12345678901"_s; },
     "0", "1234091234567890101234560",
     {"1234-5/7654321-8", "009/1234/5678901-0", "009", "DM", "0000077"},
     "23794114300001234561234091234567890101234560", "23791.23405 91234.567898 01012.345607 4 11430000123456"},
    {"237", "carteira 19 digito 8", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.Carteira = u"19"_s; t.NossoNumero = u"2"_s; },
     "8", "1234190000000000201234560",
     {"1234-5/7654321-8", "19/00000000002-8", "19", "DM", " 77 "},
     "23796114300001234561234190000000000201234560", "23791.23413 90000.000001 02012.345605 6 11430000123456"},
    {"237", "carteira 09 digito P", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"2"_s; },
     "P", "1234090000000000201234560",
     {"1234-5/7654321-8", "09/00000000002-P", "09", "DM", " 77 "},
     "23791114300001234561234090000000000201234560", "23791.23405 90000.000001 02012.345605 1 11430000123456"},
    {"237", "carteira 09 digito 0", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"7"_s; },
     "0", "1234090000000000701234560",
     {"1234-5/7654321-8", "09/00000000007-0", "09", "DM", " 77 "},
     "23792114300001234561234090000000000701234560", "23791.23405 90000.000001 07012.345604 2 11430000123456"},
    {"329", "nosso numero de 12 digitos", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"123456789012"_s; },
     "4", "1234092345678901201234560",
     {"1234/7654321-8", "12345678901-4", "009", "DM", "0000077"},
     "32998114300001234561234092345678901201234560", "32991.23400 92345.678905 12012.345604 8 11430000123456"},
    {"457", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "8", "1234090001234567801234560",
     {"1234-5/7654321-8", "09/00012345678-8", "09", "DM", " 77 "},
     "45791114300001234561234090001234567801234560", "45791.23409 90001.234567 78012.345605 1 11430000123456"},
    {"094", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "6", "0000076543210012345678093",
     {"1234-5/7654321-8", "0012345678-6", "09", "DM", "0000077"},
     "09491114300001234560000076543210012345678093", "09490.00004 76543.210017 23456.780933 1 11430000123456"},
    {"707", "convenio longo", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.CodigoConvenio = u"123456789"_s; },
     "9", "1234009345678900123456789",
     {"1234-5/7654321-8", "12345/009/0012345678-9", "009", "DM", " 77 "},
     "70791114300001234561234009345678900123456789", "70791.23407 09345.678909 01234.567897 1 11430000123456"},
    {"707", "digito zero", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.CodigoAgencia = u"1"_s; t.Carteira = u"112"_s; t.NossoNumero = u"1"_s; },
     "0", "0001112012345600000000010",
     {"0001-5/7654321-8", "00015/112/0000000001-0", "112", "DM", " 77 "},
     "70794114300001234560001112012345600000000010", "70790.00118 12012.345604 00000.000109 4 11430000123456"},
    {"224", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "1234009012345600123456789",
     {"1234/0076543218", "1234/009/0012345678-9", "009", "DM", " 77 "},
     "22497114300001234561234009012345600123456789", "22491.23403 09012.345600 01234.567897 7 11430000123456"},
    {"643", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "1234009012345600123456789",
     {"1234/7654321", "1234/009/00123456789", "009", "DM", " 77 "},
     "64399114300001234561234009012345600123456789", "64391.23404 09012.345600 01234.567897 9 11430000123456"},
    {"246", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "1234009012345600123456789",
     {"01234/076543218", "12345/009/0012345678-9", "009", "DM", "77"},
     "24698114300001234561234009012345600123456789", "24691.23406 09012.345600 01234.567897 8 11430000123456"},
    {"212", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "1234009012345600123456789",
     {"01234/076543218", "12345/009/0012345678-9", "009", "DM", "77"},
     "21293114300001234561234009012345600123456789", "21291.23408 09012.345600 01234.567897 3 11430000123456"},
    {"604", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "1234009012345600123456789",
     {"12345/076543218", "12345/009/0012345678-9", "009", "DM", "77"},
     "60498114300001234561234009012345600123456789", "60491.23406 09012.345600 01234.567897 8 11430000123456"},
    {"001", "convenio de 7", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.CodigoConvenio = u"1234567"_s; },
     "9", "0000000000000001234567809",
     {"1234-5/07654321-8", "00000000012345678-9", "09", "DM", "77"},
     "00195114300001234560000000000000001234567809", "00190.00009 00000.000000 12345.678093 5 11430000123456"},
    {"001", "convenio de 6 sem digito", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.CodigoConvenio = u"123456"_s; conta.ImprimirDigitoBoleto = 0; },
     "9", "0001234567812340765432109",
     {"1234-5/07654321-8", "00012345678", "09", "DM", "77"},
     "00197114300001234560001234567812340765432109", "00190.00124 34567.812341 07654.321095 7 11430000123456"},
    {"004", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "7", "1234012345672345678709000",
     {"1234-5/7654321-8", "2345678-7", "09", "DM", "77"},
     "00495114300001234561234012345672345678709000", "00491.23409 12345.672344 56787.090002 5 11430000123456"},
    {"033", "nosso numero de 8", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "9765432100001234567890009",
     {"1234/7654321", "000012345678-9", "009", "DM", "77"},
     "03399114300001234569765432100001234567890009", "03399.76540 32100.001232 45678.900098 9 11430000123456"},
    {"033", "nosso numero de 7", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"1234567"_s; cedente.CodigoCedente = u"123456789"_s; },
     "9", "9345678900000123456790009",
     {"1234/123456789", "1234567-9", "009", "DM", "77"},
     "03393114300001234569345678900000123456790009", "03399.34564 78900.000122 34567.900096 3 11430000123456"},
    {"104", "cedente com digito", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "6543218000000000123456787",
     {"1234/654321-8", "00000000012345678-9", "09", "DM", "77"},
     "10493114300001234566543218000000000123456787", "10496.54328 18000.000002 01234.567871 3 11430000123456"},
    {"104", "cedente 7 posicoes", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.Cedente7posicoes = true; t.Carteira = u"1"_s; },
     "9", "7654321000000000123456780",
     {"1234/7654321-8", "00000000012345678-9", "1 ", "DM", "77"},
     "10498114300001234567654321000000000123456780", "10497.65439 21000.000006 01234.567806 8 11430000123456"},
    {"104", "aluguel sem especie", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.EspecieDocumento = edAluguel; },
     "9", "6543218000000000123456787",
     {"1234/654321-8", "00000000012345678-9", "09", "", "77"},
     "10493114300001234566543218000000000123456787", "10496.54328 18000.000002 01234.567871 3 11430000123456"},
    {"409", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "0425071512345001234567892",
     {"1234-5/654321-8", "1/00123456789/2", "09 ", "DM", "77"},
     "40993114300001234560425071512345001234567892", "40990.42501 71512.345001 12345.678929 3 11430000123456"},
    {"479", "nosso numero curto", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"123"_s; },
     "6", "0076543210000000000012368",
     {"1234/7654321", "           123-6", "09 ", "DM", "77"},
     "47991114300001234560076543210000000000012368", "47990.07655 43210.000006 00000.123687 1 11430000123456"},
    {"745", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "3009000123456000123456789",
     {"1234/000123456", "0012345678-9", "<CA>", "DM", "77"},
     "74592114300001234563009000123456000123456789", "74593.00906 00123.456006 01234.567897 2 11430000123456"},
    {"399", "registrada", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.DigitoConta = u"5"_s; },
     "5", "0012345678512342345605001",
     {"1234/23456-05", "0012345678-5", "<CA>", "", "77"},
     "39995114300001234560012345678512342345605001", "39990.01237 45678.512349 23456.050014 5 11430000123456"},
    {"399", "correspondente 637", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { conta.BancoCorrespondente = u"637"_s; },
     "5", "0012345678512341234567001",
     {"1234/123456-7", "0012345678-5", "<CA>", "", "77"},
     "39991114300001234560012345678512341234567001", "39990.01237 45678.512349 12345.670017 1 11430000123456"},
    {"399", "sem registro", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.CobrancaRegistrada = 0; t.NossoNumero = u"1234567890123456"_s; },
     "5", "7654321123456789012312342",
     {"<AC>", "<NN>", "<CA>", "", "<UB>"},
     "39992114300001234567654321123456789012312342", "39997.65435 21123.456788 90123.123425 2 11430000123456"},
    {"399", "registro 2", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.CobrancaRegistrada = 2; },
     "5", "0012345678512342345607001",
     {"<AC>", "<NN>", "<CA>", "", "<UB>"},
     "39996114300001234560012345678512342345607001", "39990.01237 45678.512349 23456.070012 6 11430000123456"},
    {"399", "sem registro nosso numero curto", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.CobrancaRegistrada = 0; t.NossoNumero = u"123"_s; },
     "6", "7654321000000000000012342",
     {"<AC>", "<NN>", "<CA>", "", "<UB>"},
     "39994114300001234567654321000000000000012342", "39997.65435 21000.000006 00000.123422 4 11430000123456"},
    {"341", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "8", "0091234567881234234563000",
     {"1234/54321-8", "009/12345678-8", "009", "DM", "77"},
     "34191114300001234560091234567881234234563000", "34190.09125 34567.881239 42345.630000 1 11430000123456"},
    {"653", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "2", "3000012345678987654320000",
     {"1234/007654321-8", "12345678", "009", "DM", "77"},
     "65392114300001234563000012345678987654320000", "65393.00001 12345.678986 76543.200000 2 11430000123456"},
    {"275", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "8", "1234012345670000012345678",
     {"1234/0123456-7", "000000012345678-8", "9", "", "77"},
     "27591114300001234561234012345670000012345678", "27591.23405 12345.670009 00123.456782 1 11430000123456"},
    {"356", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "8", "1234012345680000012345678",
     {"1234/0123456-0", "2345678", "09", "DM", "77"},
     "35693114300001234561234012345680000012345678", "35691.23403 12345.680008 00123.456782 3 11430000123456"},
    {"347", "carteira 7", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.Carteira = u"7"_s; },
     "0", "1234765432160000012345678",
     {"1234.7654321.6", "0000012345678", "7 ", "01", "77"},
     "34795114300001234561234765432160000012345678", "34791.23477 65432.160003 00123.456782 5 11430000123456"},
    {"347", "fatura sem especie", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.EspecieDocumento = edFatura; },
     "6", "1234765432160000012345678",
     {"1234.7654321.6", "0000012345678", "09", "", "77"},
     "34795114300001234561234765432160000012345678", "34791.23477 65432.160003 00123.456782 5 11430000123456"},
    {"422", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "9", "7012340012345681234567892",
     {"01234/07654321-8", "12345678-9", "09", "DM", "77"},
     "42295114300001234567012340012345681234567892", "42297.01232 40012.345688 12345.678929 5 11430000123456"},
    {"422", "resto zero da digito 1", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"0"_s; },
     "1", "7012340012345680000000012",
     {"01234/07654321-8", "00000000-1", "09", "DM", "77"},
     "42292114300001234567012340012345680000000012", "42297.01232 40012.345688 00000.000125 2 11430000123456"},
    {"453", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "1", "0234021234567323456781000",
     {"1234 01.0123456-7", "2345678-1", "CV", "DM", "0000000077"},
     "45399114300001234560234021234567323456781000", "45390.23400 21234.567325 34567.810006 9 11430000123456"},
    {"453", "resto 0", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"8"_s; },
     "0", "0234021234567300000080000",
     {"1234 01.0123456-7", "0000008-0", "CV", "DM", "0000000077"},
     "45395114300001234560234021234567300000080000", "45390.23400 21234.567309 00000.800003 5 11430000123456"},
    {"453", "resto 3", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"9"_s; },
     "7", "0234021234567300000097000",
     {"1234 01.0123456-7", "0000009-7", "CV", "DM", "0000000077"},
     "45398114300001234560234021234567300000097000", "45390.23400 21234.567309 00000.970004 8 11430000123456"},
    {"021", "", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) {  },
     "90", "1234567800001234567402122",
     {"1234/00007654321-8", "12345678-90", "09", "DM", "77"},
     "02191114300001234561234567800001234567402122", "02191.23452 67800.001231 45674.021220 1 11430000123456"},
    {"021", "chave asbace 12", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"1"_s; conta.NumeroConta = u"1"_s; conta.DigitoConta = u"9"_s; },
     "91", "0000000100000000019402112",
     {"1234/00007654321-8", "00000001-91", "09", "DM", "77"},
     "02191114300001234560000000100000000019402112", "02190.00007 00100.000009 00194.021127 1 11430000123456"},
    // Key 00000001 00001234567 4021: Modulo10 gives k1 = 5, but with 5 the
    // Modulo11 remainder is 1 (sum 177), so k1 becomes 6 (sum 179, r = 3, k2 = 8).
    {"021", "chave asbace com resto 1", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.NossoNumero = u"1"_s; },
     "91", "0000000100001234567402168",
     {"1234/00007654321-8", "00000001-91", "09", "DM", "77"},
     "02194114300001234560000000100001234567402168", "02190.00007 00100.001239 45674.021683 4 11430000123456"},
    {"748", "cedente zero", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.CodigoCedente = u"0"_s; },
     "3", "1912345678312340723456106",
     {"1234.07.00000", "12/345678-3", "009", "DM", "0000077"},
     "74892114300001234561912345678312340723456106", "74891.91234 45678.312344 07234.561061 2 11430000123456"},
    {"748", "sem registro", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.CobrancaRegistrada = 0; },
     "3", "3912345678312340754321109",
     {"1234.07.54321", "12/345678-3", "009", "DM", "0000077"},
     "74897114300001234563912345678312340754321109", "74893.91230 45678.312344 07543.211093 7 11430000123456"},
    {"756", "parcela 1", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { cedente.CodigoCedente = u"0012345"_s; },
     "4", "9123409012345823456784100",
     {"1234/0123458", "2345678-4", "9", "DM", "77"},
     "75691114300001234569123409012345823456784100", "75699.12343 09012.345824 34567.841001 1 11430000123456"},
    {"756", "parcela 001 sem digito", [](TkxTitulo &t, TkxContaBancaria &conta, TkxCedente &cedente) { t.Parcela = u"001"_s; conta.ImprimirDigitoBoleto = 0; },
     "0", "9123409654321823456780001",
     {"1234/6543218", "2345678", "9", "DM", "77"},
     "75694114300001234569123409654321823456780001", "75699.12343 09654.321828 34567.800015 4 11430000123456"},
};

// Test names and listings show the case, not the bytes of the struct.
void PrintTo(const Caso &caso, std::ostream *os)
{
    *os << caso.banco << ' ' << caso.descricao;
}

// Combines the shared fixture, which supplies Preencher, with googletest's parameter interface,
// which supplies the current row through GetParam. googletest creates a new fixture object for
// each test, so what one check does to the title cannot reach the next check or row.
class KxRegras : public KxBoletoTest, public ::testing::WithParamInterface<Caso>
{
protected:
    // Sets up the title before any of the TEST_P bodies run, so they contain only the call under
    // test and its comparison.
    void SetUp() override
    {
        // An override replaces the base version, so the shared preparation happens only if it is
        // called here, before anything below relies on it.
        KxBoletoTest::SetUp();
        // Must come before the row's change: Preencher writes the common values and would
        // overwrite whatever the row had set.
        Preencher(titulo, QString::fromLatin1(GetParam().banco));
        // The account and the beneficiary are reached through the title itself, so the changes
        // land on the objects the rule will later read, not on separate ones.
        GetParam().ajuste(titulo, *titulo.Cedente()->ContaBancaria(), *titulo.Cedente());
    }

    // Looks the rule up by the row's code, not through the title, so the free field and the
    // printed boxes can be checked without building a bar code. The result is dereferenced
    // directly, so a row's bank code has to be one that the registry knows.
    const TkxRegraBanco &Regra() const
    {
        return *TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(GetParam().banco));
    }

    // Held by value, so it lives exactly as long as the fixture object of one test.
    TkxTitulo titulo;
};

// Checks the digit by itself. Since many rules also place it in the free field or in a printed
// box, a failure here along with the tests below points to the digit's calculation and not to the
// layout.
TEST_P(KxRegras, DigitoDoNossoNumero)
{
    EXPECT_EQ(titulo.DigitoNossoNumero(), QString::fromLatin1(GetParam().digito));
}

// Calls the rule directly, so a wrong field shows up here by itself, before the bar code's check
// digit and the typeable line mix it with other data.
TEST_P(KxRegras, CampoLivre)
{
    EXPECT_EQ(Regra().GetCampoLivreCodigoBarra(titulo), QString::fromLatin1(GetParam().campoLivre));
}

TEST_P(KxRegras, CamposImpressos)
{
    // The markers make two outcomes distinguishable that empty strings would merge. For bank 399
    // the rows expect "" for the document kind, so the rule has to clear that box, while the
    // portfolio must still read "<CA>", so the rule must not touch it.
    QString impressos[5] = {u"<AC>"_s, u"<NN>"_s, u"<CA>"_s, u"<ES>"_s, u"<UB>"_s};
    // The rule writes its results into these five strings in place. Their order has to match that
    // of Caso::impressos and of the captions below.
    Regra().FormatarBoleto(titulo, impressos[0], impressos[1], impressos[2], impressos[3], impressos[4]);
    // Captions for failure messages only; they take no part in the comparison.
    const char *const caixas[5] = {"agência/código do cedente", "nosso número", "carteira", "espécie", "uso do banco"};
    // EXPECT_EQ does not stop at the first difference, so one run reports all the boxes that are
    // wrong for the row.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(impressos[i], QString::fromUtf8(GetParam().impressos[i])) << caixas[i];
}

// Covers the whole path from title to slip: the free field joined with bank, factor and amount,
// then the overall check digit, then the typeable line made from the same result.
TEST_P(KxRegras, CodigoDeBarrasELinhaDigitavel)
{
    // Built once and used for both comparisons, so the two strings are known to come from the same
    // bar code object.
    const auto codigo = titulo.CodigoBarra();
    EXPECT_EQ(codigo->Codigo, QString::fromLatin1(GetParam().codigo));
    EXPECT_EQ(codigo->LinhaDigitavel(), QString::fromLatin1(GetParam().linha));
}

// Names each instance for googletest, which accepts only letters, digits and underscores there and
// requires the names to be unique within the suite. The first row becomes
// "banco237_sem_correspondente_0", and the row of bank 457, which has no description,
// "banco457__11".
std::string NomeDoCaso(const ::testing::TestParamInfo<Caso> &info)
{
    std::string nome = std::string("banco") + info.param.banco + "_" + info.param.descricao;
    // Iterates by reference, so the replacement changes the name itself.
    for (char &c : nome) {
        // The cast is needed because std::isalnum is undefined for negative values, and a plain
        // char can be negative for bytes outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    }
    // The index, counted from 0 over the whole table, keeps names unique even if two rows share
    // bank and description, or if their descriptions differ only in characters turned into
    // underscores.
    return nome + "_" + std::to_string(info.index);
}

// Pairs each row with each TEST_P of KxRegras, so one new row brings four new tests without
// further code.
INSTANTIATE_TEST_SUITE_P(Bancos, KxRegras, ::testing::ValuesIn(casos), NomeDoCaso);

// Bank 409 writes the due date into its free field: a date outside the bar
// code's range is refused by the rule's own call, as by the bar code.
TEST_F(KxBoletoTest, Banco409RecusaVencimentoForaDoCodigoDeBarras)
{
    // The date takes six digits of this bank's free field: the table's row starts 04 250715, which
    // is 2025-07-15 written as year, month and day. The rule thus needs a real calendar date, not
    // just a four-digit factor.
    const TkxRegraBanco &regra = *TkxRegistroBancos::Instancia().PorCodigo(u"409"_s);
    // Each value leaves the range in its own way. NaN makes any ordering comparison false, so a
    // plain "too small or too large" test would let it pass. Infinity and 1e12 cannot be converted
    // to a 32-bit day number. The year 10000 is a real date, but too late, and 1997-10-06 is one
    // day too early: CalcularFatorVencimento gives -1 for it.
    const double datas[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e12,
                            kxDataHora(QDate(10000, 1, 1)), kxDataHora(QDate(1997, 10, 6))};
    for (const double data : datas) {
        // A new title for each date, so that a refused call cannot influence the next one.
        TkxTitulo titulo;
        Preencher(titulo, u"409"_s);
        // Set after Preencher, which would otherwise put the valid common due date back.
        titulo.DataVencimento = data;
        // The printed value tells which of the five dates was accepted when the expectation fails.
        EXPECT_THROW(titulo.CodigoBarra(), EkxCobranca) << data;
        // Needed besides the check above, because CodigoBarra could refuse the date itself and
        // hide a rule that accepts it.
        EXPECT_THROW(regra.GetCampoLivreCodigoBarra(titulo), EkxCobranca) << data;
    }
}

// Guards the table's coverage: a rule class added to the registry without a row in casos makes
// this test fail. It works in that direction only; it does not check that a row's bank is
// registered.
TEST_F(KxBoletoTest, TodosOsBancosTemCasos)
{
    // Banks with several rows appear here several times, which does no harm because the list is
    // only searched.
    QStringList comCaso;
    for (const Caso &caso : casos)
        comCaso << QString::fromLatin1(caso.banco);
    // Relies on class names ending in the three-digit bank code. A class named otherwise would
    // fail here even if its bank had rows. The full class name is printed, so the missing bank can
    // be read from the failure.
    for (const QString &classe : TkxRegistroBancos::Instancia().NomesClasses())
        EXPECT_TRUE(comCaso.contains(classe.right(3))) << classe.toStdString();
}

} // namespace
