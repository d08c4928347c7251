// The collection object: remittance files written whole or not at all,
// return files recognised by layout and bank, every malformed return
// failing cleanly with an empty title list, and the text report.
#include "KxCNABEco.h"
#include "KxCNABFixture.h"

#include <QFileDevice>

#include <algorithm>
#include <functional>
#include <limits>

namespace {

// Returns are written in Windows-1252: Latin-1, and typographic characters
// in bytes 0x80 to 0x9F.
QByteArray Em1252(const QString &texto)
{
    static const std::pair<char16_t, char> tipograficos[] = {
        {u'€', '\x80'}, {u'’', '\x92'}, {u'“', '\x93'}, {u'”', '\x94'}, {u'–', '\x96'}};
    QByteArray r = texto.toLatin1();
    for (qsizetype i = 0; i < texto.size(); ++i) {
        for (const auto &[c, b] : tipograficos) {
            if (texto[i] == c)
                r[i] = b;
        }
    }
    return r;
}

QByteArray Arquivo(const QStringList &linhas, const char *fim = "\r\n")
{
    QByteArray r;
    for (const QString &l : linhas)
        r += Em1252(l) + fim;
    return r;
}

QStringList SemLinha(QStringList linhas, qsizetype i)
{
    linhas.removeAt(i);
    return linhas;
}

QStringList Trocar(QStringList linhas, qsizetype i, int de, const QString &valor)
{
    Por(linhas[i], de, valor);
    return linhas;
}

QStringList Inserir(QStringList linhas, qsizetype i, const QString &linha)
{
    linhas.insert(i, linha);
    return linhas;
}

// The return with its batch twice, as a bank writes a file of two batches.
QStringList DoisLotes(const QStringList &linhas)
{
    return Contagens240(linhas.mid(0, 7) + linhas.mid(1, 6) + linhas.mid(7));
}

// Every line without its trailing blanks, as several banks send their
// 240-position returns.
QStringList SemBrancosNoFim(QStringList linhas)
{
    for (QString &l : linhas) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    return linhas;
}

// Every segment letter of the details in lower case.
QStringList SegmentosEmMinusculas(QStringList linhas)
{
    for (QString &l : linhas) {
        if (l.size() >= 14 && l[7] == u'3')
            l[13] = l[13].toLower();
    }
    return linhas;
}

// Line i one character longer than its layout.
QStringList MaisLonga(QStringList linhas, qsizetype i)
{
    linhas[i] += u' ';
    return linhas;
}

// The file with line i replaced by its record followed by digits, to n bytes.
QByteArray LinhaGigante(const QStringList &linhas, qsizetype i, qsizetype n)
{
    QStringList r = linhas;
    r[i] = QString();
    QByteArray a = Arquivo(r.mid(0, i + 1));
    a.chop(2);
    return a + linhas[i].toLatin1() + QByteArray(n - linhas[i].size(), '0') + "\r\n" + Arquivo(r.mid(i + 1));
}

constexpr qsizetype MB50 = 50 * 1024 * 1024;

} // namespace

class KxCobrancaTest : public KxCNABTest
{
protected:
    void SetUp() override
    {
        KxCNABTest::SetUp();
        TkxCobranca c341, c240, c400;
        Preparar(c341, u"341"_s, laCNAB400);
        Preparar(c240, u"104"_s, laCNAB240);
        Preparar(c400, u"104"_s, laCNAB400);
        R341 = Eco341(Remessa(c341, u"341"_s));
        R240 = Eco104Cnab240(Remessa(c240, u"104"_s));
        R400 = Eco104Cnab400(Remessa(c400, u"104"_s));
    }

    QString Caminho() const { return Pasta() + u"/arquivo.txt"_s; }

    QStringList R341, R240, R400;
};

// ---------------------------------------------------------------- remittance

TEST_F(KxCobrancaTest, RemessaSemTitulos)
{
    TkxCobranca c;
    c.NomeArquivo = Caminho();
    try {
        c.GerarRemessa();
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia"_s);
    }
    EXPECT_FALSE(QFile::exists(c.NomeArquivo));
}

TEST_F(KxCobrancaTest, TipoDeMovimentoDaRemessa)
{
    const std::pair<TTipoMovimento, TTipoMovimento> casos[] = {
        {tmRemessa, tmRemessa}, {tmRetorno, tmRemessa}, {tmRemessaTeste, tmRemessaTeste},
        {tmRetornoTeste, tmRemessa}, {tmOutro, tmRemessa}};
    for (const auto &[antes, depois] : casos) {
        TkxCobranca c;
        Preparar(c, u"104"_s, laCNAB240);
        c.NomeArquivo = Caminho();
        c.TipoMovimento = antes;
        ASSERT_TRUE(c.GerarRemessa());
        EXPECT_EQ(c.TipoMovimento, depois);
        EXPECT_EQ(Ler(c.NomeArquivo).mid(191, 13), depois == tmRemessaTeste ? "REMESSA-TESTE" : "             ");
    }
}

TEST_F(KxCobrancaTest, BancoDaRemessaPeloPrimeiroTitulo)
{
    TkxCobranca c;
    Preparar(c, u"41"_s, laCNAB400);
    c.NomeArquivo = Caminho();
    try {
        c.GerarRemessa();
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Processamento de arquivos remessa / retorno para o banco 041 não está disponível"_s);
    }
    // A bank without files of its own answers false and leaves an existing file alone.
    TkxCobranca b;
    Preparar(b, u"237"_s, laCNAB400);
    b.NomeArquivo = Caminho();
    Gravar(b.NomeArquivo, "anterior");
    EXPECT_FALSE(b.GerarRemessa());
    EXPECT_EQ(Ler(b.NomeArquivo), "anterior");
}

// A refused remittance writes nothing: an earlier file stays whole.
TEST_F(KxCobrancaTest, RemessaRecusadaNaoTocaOArquivo)
{
    TkxCobranca c;
    Preparar(c, u"341"_s, laCNAB400);
    c.NomeArquivo = Caminho();
    c.Titulos().Items(1)->TipoOcorrencia = toRemessaConcederDesconto;
    Gravar(c.NomeArquivo, "anterior");
    EXPECT_THROW(c.GerarRemessa(), EkxCobranca);
    EXPECT_EQ(Ler(c.NomeArquivo), "anterior");
    EXPECT_EQ(QDir(Pasta()).entryList(QDir::Files), QStringList{u"arquivo.txt"_s});

    c.NomeArquivo = Pasta() + u"/nao/existe/remessa.rem"_s;
    c.Titulos().Items(1)->TipoOcorrencia = toRemessaRegistrar;
    try {
        c.GerarRemessa();
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_TRUE(e.Mensagem().startsWith(u"Não foi possível gravar o arquivo "_s + c.NomeArquivo)) << e.what();
    }
}

// ---------------------------------------------------------------- return

TEST_F(KxCobrancaTest, LinhasDoArquivo)
{
    struct Caso { QByteArray conteudo; QStringList linhas; };
    const Caso casos[] = {
        {"", {}},
        {"a", {u"a"_s}},
        {"a\r\nb\r\n", {u"a"_s, u"b"_s}},
        {"a\nb\n", {u"a"_s, u"b"_s}},
        {"a\rb\r", {u"a"_s, u"b"_s}},
        {"a\r\n\r\nb", {u"a"_s, QString(), u"b"_s}},
        {"a\r\n\r\n", {u"a"_s, QString()}},
        {"\xC7" "A\r\n", {u"ÇA"_s}},
        {"\xEF\xBB\xBF" "\xC3\x87" "A\n", {u"ÇA"_s}},
        // The file is read in blocks of 64 KiB: a CR LF split between two,
        // and a line across them.
        {QByteArray(65535, 'a') + "\r\nb", {QString(65535, u'a'), u"b"_s}},
        {QByteArray(70000, 'a') + "\nb\r", {QString(70000, u'a'), u"b"_s}},
        {"\xEF\xBB\xBF" + QByteArray(65532, 'a') + "\r\n\r\n", {QString(65532, u'a'), QString()}},
        // Ctrl-Z at the end, the DOS end-of-file mark, once or more and
        // followed by nothing but line ends, also alone in the last block or
        // across two; anywhere else a character. The line it stood on is
        // empty without it.
        {"a\r\n\x1A", {u"a"_s}},
        {"a\x1A", {u"a"_s}},
        {"\x1A\x1A", {}},
        {"a\x1A\r\n", {u"a"_s}},
        {"a\x1A\n\r\n", {u"a"_s, QString()}},
        {"a\r\n\x1A\x1A\x1A\r\n", {u"a"_s, QString()}},
        {"\x1A" "a", {u"\x1A" "a"_s}},
        {QByteArray(65534, 'a') + "\r\n\x1A", {QString(65534, u'a')}},
        {QByteArray(65536, 'a') + "\x1A", {QString(65536, u'a')}},
        {QByteArray(65535, 'a') + "\x1A\x1A\r\n", {QString(65535, u'a')}},
        // Line ends after a Ctrl-Z, looked ahead across blocks, are the
        // empty lines they make when the file goes on after them.
        {"a\x1A" + QByteArray(70000, '\n') + "\x1A\x1A", QStringList{u"a\x1A"_s} + QStringList(69999, QString())},
        // Windows-1252: typographic characters in 0x80 to 0x9F.
        {"D\x92" "AJUDA \x93\x94 \x96 \x80\r\n", {u"D’AJUDA “” – €"_s}},
        // UTF-8 without its mark: told by the first line that is not ASCII.
        {"A\r\n" "\xC3\x87" "A \xE2\x80\x99 \xF0\x9F\x98\x80\r\n" "\xC3\x81\r\n", {u"A"_s, u"ÇA ’ 😀"_s, u"Á"_s}},
    };
    for (const Caso &caso : casos)
        EXPECT_EQ(TkxCobranca::LinhasDoArquivo(caso.conteudo), caso.linhas) << caso.conteudo.left(20).toStdString();
}

namespace {

enum class Resultado { Falso, Verdadeiro, Erro };

struct Malformado
{
    const char *nome;
    std::function<QByteArray(const QStringList &r341, const QStringList &r240, const QStringList &r400)> arquivo;
    Resultado resultado;
    // The message (its beginning) of an error; %1 is the file's name.
    const char *mensagem;
    int titulos;
    TLayoutArquivo layout;
    // A file that must read exactly as this one does (its report the same).
    std::function<QByteArray(const QStringList &r341, const QStringList &r240, const QStringList &r400)> gemeo = {};
    // What else the titles read must hold.
    std::function<void(const TkxCobranca &)> verificar = {};
};

// The U of the last title was read: its credit date and interest are there.
void UDoUltimoLido(const TkxCobranca &c)
{
    const TkxTitulo &t = *c.Titulos().Items(c.Titulos().Count() - 1);
    EXPECT_EQ(t.DataCredito, Dia(2026, 4, 16));
    EXPECT_EQ(t.ValorOutrasDespesas, TkxValor::DeCentavos(100));
}

// The file as an editor saves it in UTF-8, without the mark.
QByteArray ArquivoUtf8(const QStringList &linhas)
{
    QByteArray r;
    for (const QString &l : linhas)
        r += l.toUtf8() + "\r\n";
    return r;
}

// A payer's name of letters a single byte holds in Windows-1252 and two in
// UTF-8, the second title holding it in its T segment whose contract field
// (positions 189-198, before the fee) holds zeros, as banks fill it.
const QString Acougue = u"AÇOUGUE SÃO JOÃO"_s;

QStringList ContratoZerado(QStringList linhas)
{
    Por(linhas[4], 149, Acougue.leftJustified(40));
    Por(linhas[4], 189, QString(10, u'0'));
    return linhas;
}

void AcougueLido(const TkxCobranca &c)
{
    const TkxTitulo &t = *c.Titulos().Items(1);
    EXPECT_EQ(t.Sacado()->Nome, Acougue);
    EXPECT_EQ(t.ValorDespesaCobranca, TkxValor::DeCentavos(250));
    EXPECT_EQ(t.MotivoRejeicaoComando, u"A1B2C3D4E5"_s);
}

// A payer's name as a Windows system writes it, and the second title holding
// it whole (the 400-position readers keep the field's blanks).
const QString NomeWindows = u"D’AJUDA “SÃO” – 5 €"_s;

void NomeWindowsLido(const TkxCobranca &c)
{
    EXPECT_EQ(kxAparar(c.Titulos().Items(1)->Sacado()->Nome), NomeWindows);
}

QByteArray Original341(const QStringList &a, const QStringList &, const QStringList &) { return Arquivo(a); }
QByteArray Original240(const QStringList &, const QStringList &b, const QStringList &) { return Arquivo(b); }
QByteArray Original400(const QStringList &, const QStringList &, const QStringList &c) { return Arquivo(c); }

const Malformado malformados[] = {
    {"vazio", [](auto &, auto &, auto &) { return QByteArray(); }, Resultado::Falso, "", 0, laCNAB240},
    {"uma_linha", [](auto &a, auto &, auto &) { return Arquivo(a.mid(0, 1)); }, Resultado::Falso, "", 0, laCNAB240},
    {"duas_linhas", [](auto &a, auto &, auto &) { return Arquivo(a.mid(0, 2)); }, Resultado::Falso, "", 0, laCNAB240},
    // Fewer than three lines are no return, whatever they hold.
    {"so_brancos", [](auto &, auto &, auto &) { return Arquivo({QString(400, u' '), QString(400, u' ')}); },
     Resultado::Falso, "", 0, laCNAB240},
    {"so_ctrl_z", [](auto &, auto &, auto &) { return QByteArray(3, '\x1A'); }, Resultado::Falso, "", 0, laCNAB240},
    {"cnab400_so_header_e_trailer", [](auto &a, auto &, auto &) { return Arquivo(Sequencia400({a.first(), a.last()})); },
     Resultado::Falso, "", 0, laCNAB240},
    {"tamanho_399", [](auto &a, auto &, auto &) { auto r = a; r[0].chop(1); return Arquivo(r); },
     Resultado::Erro, "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", 0, laOutro},
    {"cnab240_sem_marca_de_retorno", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 0, 143, u"1"_s)); },
     Resultado::Erro, "%1 não é um arquivo de retorno de cobrança com layout CNAB240", 0, laCNAB240},
    {"cnab400_sem_marca_de_retorno", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 3, u"REMESSA"_s)); },
     Resultado::Erro, "%1 não é um arquivo de retorno de cobrança com layout CNAB400", 0, laCNAB400},
    {"banco_sem_regra", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 77, u"999"_s)); },
     Resultado::Erro, "Processamento de arquivos remessa / retorno para o banco 999 não está disponível", 0, laCNAB400},
    {"banco_com_caractere_de_controle", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 77, u"3\x1A" "1"_s)); },
     Resultado::Erro, "Processamento de arquivos remessa / retorno para o banco 3\uFFFD" "1 não está disponível: "
                      "contém um caractere de controle (código 26)", 0, laCNAB400},
    {"banco_sem_arquivos", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 77, u"237"_s)); },
     Resultado::Falso, "", 0, laCNAB400},
    {"banco_sem_leitura", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 77, u"001"_s)); },
     Resultado::Erro, "Processamento de arquivo retorno não está disponível para o banco 001 - Banco do Brasil SA", 0, laCNAB400},
    {"cnab240_de_outro_banco", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 0, 1, u"341"_s)); },
     Resultado::Erro, "%1 não é um arquivo de retorno de cobrança", 0, laCNAB240},
    {"cnab240_header_invalido", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 0, 8, u"1"_s)); },
     Resultado::Erro, "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240", 0, laCNAB240},
    // The first batch, of another service, is refused naming its line as
    // later ones are.
    {"cnab240_sem_lote", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 1, 9, u"R01"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno: Este não é um lote de retorno de cobrança", 0, laCNAB240},
    // A detail where the batch header belongs, even one carrying "T01".
    {"cnab240_detalhe_no_lugar_do_lote", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 1, 8, u"3"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno: Este não é um lote de retorno de cobrança", 0, laCNAB240},
    // A 400-position record ends with its sequence number: a shorter one
    // was cut (a transfer that stopped short), wherever it stops.
    {"detalhe_curto", [](auto &a, auto &, auto &) { auto r = a; r[2] = r[2].left(200); return Arquivo(r); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 200 caracteres, menos que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_ultima_linha_cortada_no_nome", [](auto &a, auto &, auto &) { auto r = a.mid(0, 3); r[2] = r[2].left(331); return Arquivo(r); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 331 caracteres, menos que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_104_ultima_linha_cortada_no_nome", [](auto &, auto &, auto &c) { auto r = c.mid(0, 3); r[2] = r[2].left(331); return Arquivo(r); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 331 caracteres, menos que os 400 do seu layout", 0, laCNAB400},
    // A field that does not convert is refused naming its line; a control
    // character in it is named by its code, never shown.
    {"valor_com_letra", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 2, 160, u"X"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno: '0000009X99999' não é um valor inteiro válido", 0, laCNAB400},
    {"valor_com_caractere_de_controle", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 2, 160, u"\x1A"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno: '0000009\uFFFD99999' não é um valor inteiro válido: "
                      "contém um caractere de controle (código 26)", 0, laCNAB400},
    {"valor_negativo", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 3, 18, u"-"_s)); },
     Resultado::Erro, "A linha 4 do arquivo retorno: '-00000000000045' não é um valor inteiro válido", 0, laCNAB240},
    {"valor_em_branco", [](auto &, auto &, auto &c) { return Arquivo(Trocar(c, 1, 153, QString(13, u' '))); },
     Resultado::Erro, "A linha 2 do arquivo retorno: '             ' não é um valor inteiro válido", 0, laCNAB400},
    {"data_de_credito_zerada", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 1, 296, u"000000"_s)); },
     Resultado::Verdadeiro, "", 2, laCNAB400},
    {"data_de_credito_em_branco", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 3, 146, u"        "_s)); },
     Resultado::Verdadeiro, "", 2, laCNAB240},
    {"data_de_credito_inexistente", [](auto &, auto &, auto &c) { return Arquivo(Trocar(c, 2, 294, u"310226"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno: '310226' não é uma data válida", 0, laCNAB400},
    {"data_do_arquivo_inexistente", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 95, u"001326"_s)); },
     Resultado::Erro, "A linha 1 do arquivo retorno: '001326' não é uma data válida", 0, laCNAB400},
    {"cnab240_data_do_lote_inexistente", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 1, 192, u"32032026"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno: '32032026' não é uma data válida", 0, laCNAB240},
    // A title's T and U segments come together, the U on the line after the
    // T: either alone would give a title without its amounts or without its
    // main record.
    {"T_sem_U", [](auto &, auto &b, auto &) { return Arquivo(SemLinha(b, 3)); },
     Resultado::Erro, "A linha 3 do arquivo retorno é um segmento T sem o segmento U na linha seguinte", 0, laCNAB240},
    {"T_sem_U_antes_do_trailer", [](auto &, auto &b, auto &) { return Arquivo(SemLinha(b, 5)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segmento T sem o segmento U na linha seguinte", 0, laCNAB240},
    {"T_sem_U_no_fim_do_arquivo", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 5)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segmento T sem o segmento U na linha seguinte", 0, laCNAB240},
    {"U_sem_T", [](auto &, auto &b, auto &) { return Arquivo(SemLinha(b, 4)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segmento U sem o segmento T na linha anterior", 0, laCNAB240},
    {"U_logo_depois_do_header_do_lote", [](auto &, auto &b, auto &) { return Arquivo(SemLinha(b, 2)); },
     Resultado::Erro, "A linha 3 do arquivo retorno é um segmento U sem o segmento T na linha anterior", 0, laCNAB240},
    // The U of a title on the next line but one, past another segment.
    {"segmento_desconhecido", [](auto &, auto &b, auto &) { auto r = b; r.insert(3, Trocar(b, 3, 14, u"Y"_s)[3]); return Arquivo(r); },
     Resultado::Erro, "A linha 3 do arquivo retorno é um segmento T sem o segmento U na linha seguinte", 0, laCNAB240},
    // A detail is a T, U or Y segment: any other letter is a damaged record,
    // never passed over with the title it holds.
    {"segmento_danificado_no_meio", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 14, u"X"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem um tipo de registro inválido ('X' na posição 14)", 0, laCNAB240},
    {"segmentos_em_minusculas", [](auto &, auto &b, auto &) { return Arquivo(SegmentosEmMinusculas(b)); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem um tipo de registro inválido ('t' na posição 14)", 0, laCNAB240},
    {"segmento_Q_depois_do_U", [](auto &, auto &b, auto &) { return Arquivo(Inserir(b, 4, Trocar(b, 3, 14, u"Q"_s)[3])); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem um tipo de registro inválido ('Q' na posição 14)", 0, laCNAB240},
    // Other segments after a title's pair are passed over.
    {"segmento_Y_depois_do_U", [](auto &, auto &b, auto &) { return Arquivo(Contagens240(Inserir(b, 4, Trocar(b, 3, 14, u"Y"_s)[3]))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // Every record of every batch is read.
    {"dois_lotes", [](auto &, auto &b, auto &) { return Arquivo(DoisLotes(b)); },
     Resultado::Verdadeiro, "", 4, laCNAB240, {}, UDoUltimoLido},
    {"registros_tipo_2_e_4_no_lote",
     [](auto &, auto &b, auto &) { return Arquivo(Contagens240(Inserir(Inserir(b, 4, Trocar(b, 1, 8, u"4"_s)[1]), 2, Trocar(b, 1, 8, u"2"_s)[1]))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // A batch's trailer may be missing; the file's trailer, the only mark
    // that the file arrived whole, may not: a file cut between two records
    // or inside the last (which in 240 positions reads as padded) is
    // refused naming the line it ends at.
    {"U_na_penultima_linha", [](auto &, auto &b, auto &) { return Arquivo(Contagens240(SemLinha(b, 6))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"sem_trailers", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 6)); },
     Resultado::Erro, "O arquivo retorno termina na linha 6 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB240},
    {"cnab240_cortado_antes_do_trailer_do_arquivo", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 7)); },
     Resultado::Erro, "O arquivo retorno termina na linha 7 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB240},
    {"cnab240_cortado_dentro_do_ultimo_U", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 5)) + Em1252(b[5].left(140)); },
     Resultado::Erro, "O arquivo retorno termina na linha 6 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB240},
    {"cnab400_sem_trailer", [](auto &a, auto &, auto &) { return Arquivo(SemLinha(a, 3)); },
     Resultado::Erro, "O arquivo retorno termina na linha 3 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB400},
    {"cnab400_cortado_no_fim_de_um_registro", [](auto &a, auto &, auto &) { auto r = Arquivo(a.mid(0, 3)); r.chop(2); return r; },
     Resultado::Erro, "O arquivo retorno termina na linha 3 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB400},
    {"cnab400_104_sem_trailer", [](auto &, auto &, auto &c) { return Arquivo(SemLinha(c, 3)); },
     Resultado::Erro, "O arquivo retorno termina na linha 3 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB400},
    {"cnab400_104_sem_trailer_e_linhas_em_branco", [](auto &, auto &, auto &c) { return Arquivo(SemLinha(c, 3) + QStringList{QString(), QString(400, u' ')}); },
     Resultado::Erro, "O arquivo retorno termina na linha 3 sem o trailer do arquivo: ele pode ter sido cortado", 0, laCNAB400},
    // A damaged record type: refused, never passed over with what it held.
    {"tipo_danificado_no_meio", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 3, 8, u"X"_s)); },
     Resultado::Erro, "A linha 4 do arquivo retorno tem um tipo de registro inválido ('X' na posição 8)", 0, laCNAB240},
    {"tipo_6_no_lote", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 5, 8, u"6"_s)); },
     Resultado::Erro, "A linha 6 do arquivo retorno tem um tipo de registro inválido ('6' na posição 8)", 0, laCNAB240},
    {"header_do_lote_de_tipo_danificado", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 1, 8, u"X"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem um tipo de registro inválido ('X' na posição 8)", 0, laCNAB240},
    {"cnab240_tipo_trocado_por_caractere_de_controle", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 8, u"\x1A"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem um tipo de registro inválido ('\uFFFD' na posição 8): "
                      "contém um caractere de controle (código 26)", 0, laCNAB240},
    {"cnab400_tipo_danificado_no_meio", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 1, 1, u"X"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem um tipo de registro inválido ('X' na posição 1)", 0, laCNAB400},
    {"cnab400_104_tipo_danificado_no_fim", [](auto &, auto &, auto &c) { return Arquivo(Trocar(c, 3, 1, u"X"_s)); },
     Resultado::Erro, "A linha 4 do arquivo retorno tem um tipo de registro inválido ('X' na posição 1)", 0, laCNAB400},
    // Two returns in one file (the day's files joined): the second file
    // header is refused, never read as the first file's records, and so is
    // a record after the file trailer.
    {"dois_retornos_341_e_653", [](auto &a, auto &, auto &) { return Arquivo(a + Trocar(a, 0, 77, u"653"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segundo cabeçalho de arquivo", 0, laCNAB400},
    {"dois_retornos_104_cnab400", [](auto &, auto &, auto &c) { return Arquivo(c + c); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segundo cabeçalho de arquivo", 0, laCNAB400},
    {"dois_retornos_cnab240", [](auto &, auto &b, auto &) { return Arquivo(b + b); },
     Resultado::Erro, "A linha 9 do arquivo retorno é um segundo cabeçalho de arquivo", 0, laCNAB240},
    {"cnab240_segundo_cabecalho_sem_trailers", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 6) + b); },
     Resultado::Erro, "A linha 7 do arquivo retorno é um segundo cabeçalho de arquivo", 0, laCNAB240},
    {"detalhe_depois_do_trailer", [](auto &a, auto &, auto &) { return Arquivo(a + a.mid(1, 1)); },
     Resultado::Erro, "A linha 5 do arquivo retorno vem depois do trailer do arquivo (linha 4)", 0, laCNAB400},
    {"cnab400_104_trailer_no_meio", [](auto &, auto &, auto &c) { return Arquivo(Sequencia400(Inserir(c, 2, c.last()))); },
     Resultado::Erro, "A linha 4 do arquivo retorno vem depois do trailer do arquivo (linha 3)", 0, laCNAB400},
    {"cnab240_lote_depois_do_trailer", [](auto &, auto &b, auto &) { return Arquivo(b + b.mid(1, 6)); },
     Resultado::Erro, "A linha 9 do arquivo retorno vem depois do trailer do arquivo (linha 8)", 0, laCNAB240},
    // Every batch is a collection batch, and its records stand between its
    // header and its trailer.
    {"cnab240_segundo_lote_de_outro_servico",
     [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 7) + Trocar(b, 1, 9, u"R01"_s).mid(1, 6) + b.mid(7)); },
     Resultado::Erro, "A linha 8 do arquivo retorno: Este não é um lote de retorno de cobrança", 0, laCNAB240},
    {"cnab240_detalhes_fora_do_lote", [](auto &, auto &b, auto &) { return Arquivo(b.mid(0, 7) + b.mid(2, 2) + b.mid(7)); },
     Resultado::Erro, "A linha 8 do arquivo retorno está fora de um lote", 0, laCNAB240},
    // A return carries its own counts: in 400 positions every record its
    // sequence number (the header 1), in 240 every batch trailer the records
    // of its batch and the file trailer the file's batches and records. A
    // record missing or doubled on the way (a payment lost, or booked
    // twice) is refused naming the line whose number tells it; the same
    // file with the counts a bank writes for it reads.
    {"cnab400_341_detalhe_apagado", [](auto &a, auto &, auto &) { return Arquivo(SemLinha(a, 1)); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem o número sequencial '000003' em vez de 000002: falta ou sobra um registro",
     0, laCNAB400},
    {"cnab400_341_detalhe_apagado_com_sequencia", [](auto &a, auto &, auto &) { return Arquivo(Sequencia400(SemLinha(a, 1))); },
     Resultado::Verdadeiro, "", 1, laCNAB400},
    {"cnab400_341_detalhe_dobrado", [](auto &a, auto &, auto &) { return Arquivo(Inserir(a, 2, a[1])); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem o número sequencial '000002' em vez de 000003: falta ou sobra um registro",
     0, laCNAB400},
    {"cnab400_653_detalhe_apagado", [](auto &a, auto &, auto &) { return Arquivo(SemLinha(Trocar(a, 0, 77, u"653"_s), 2)); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem o número sequencial '000004' em vez de 000003: falta ou sobra um registro",
     0, laCNAB400},
    {"cnab400_653_detalhe_dobrado", [](auto &a, auto &, auto &) { return Arquivo(Inserir(Trocar(a, 0, 77, u"653"_s), 3, a[2])); },
     Resultado::Erro, "A linha 4 do arquivo retorno tem o número sequencial '000003' em vez de 000004: falta ou sobra um registro",
     0, laCNAB400},
    {"cnab400_653_detalhe_dobrado_com_sequencia",
     [](auto &a, auto &, auto &) { return Arquivo(Sequencia400(Inserir(Trocar(a, 0, 77, u"653"_s), 3, a[2]))); },
     Resultado::Verdadeiro, "", 3, laCNAB400},
    {"cnab400_104_detalhe_apagado", [](auto &, auto &, auto &c) { return Arquivo(SemLinha(c, 1)); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem o número sequencial '000003' em vez de 000002: falta ou sobra um registro",
     0, laCNAB400},
    {"cnab400_cabecalho_sem_numero_sequencial", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 0, 395, QString(6, u' '))); },
     Resultado::Erro, "A linha 1 do arquivo retorno tem o número sequencial '      ' em vez de 000001: falta ou sobra um registro",
     0, laCNAB400},
    // Empty lines and lines of blanks are no records: they take no number.
    {"cnab400_linhas_vazias_e_de_brancos_nao_contam",
     [](auto &a, auto &, auto &) { return "\r\n" + Arquivo(Inserir(a, 2, QString())) + Arquivo({QString(400, u' ')}); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab240_par_T_U_apagado", [](auto &, auto &b, auto &) { return Arquivo(SemLinha(SemLinha(b, 4), 4)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é o trailer de um lote de '000006' registros em vez de 000004: "
                      "falta ou sobra um registro", 0, laCNAB240},
    {"cnab240_par_T_U_apagado_com_contagens", [](auto &, auto &b, auto &) { return Arquivo(Contagens240(SemLinha(SemLinha(b, 4), 4))); },
     Resultado::Verdadeiro, "", 1, laCNAB240},
    {"cnab240_par_T_U_dobrado", [](auto &, auto &b, auto &) { return Arquivo(Inserir(Inserir(b, 4, b[3]), 4, b[2])); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem o número sequencial no lote '00001' em vez de 00003: "
                      "falta ou sobra um registro", 0, laCNAB240},
    // A pair missing where another is doubled leaves every count as it was:
    // the details' places in their batch tell.
    {"cnab240_par_T_U_apagado_e_outro_dobrado",
     [](auto &, auto &b, auto &) { return Arquivo(Inserir(Inserir(SemLinha(SemLinha(b, 2), 2), 4, b[5]), 4, b[4])); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem o número sequencial no lote '00003' em vez de 00001: "
                      "falta ou sobra um registro", 0, laCNAB240},
    // The second batch a copy of the first, its counts alike.
    {"cnab240_segundo_lote_copia_do_primeiro",
     [](auto &, auto &b, auto &) {
         QStringList r = DoisLotes(b);
         for (qsizetype i = 7; i < 13; ++i)
             r = Trocar(r, i, 4, u"0001"_s);
         return Arquivo(r);
     },
     Resultado::Erro, "A linha 8 do arquivo retorno é do lote '0001' em vez de 0002: falta ou sobra um lote", 0, laCNAB240},
    {"cnab240_primeiro_lote_de_outro_numero", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 1, 4, u"0002"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno é do lote '0002' em vez de 0001: falta ou sobra um lote", 0, laCNAB240},
    {"cnab240_par_T_U_dobrado_com_contagens",
     [](auto &, auto &b, auto &) { return Arquivo(Contagens240(Inserir(Inserir(b, 4, b[3]), 4, b[2]))); },
     Resultado::Verdadeiro, "", 3, laCNAB240},
    {"cnab240_segundo_lote_ausente", [](auto &, auto &b, auto &) { auto r = DoisLotes(b); r.remove(7, 6); return Arquivo(r); },
     Resultado::Erro, "A linha 8 do arquivo retorno é o trailer de um arquivo de '000002' lotes em vez de 000001: "
                      "falta ou sobra um lote", 0, laCNAB240},
    // Without its batch trailer, the file trailer still counts the records.
    {"cnab240_sem_trailer_do_lote_e_par_T_U_apagado",
     [](auto &, auto &b, auto &) { return Arquivo(SemLinha(SemLinha(Contagens240(SemLinha(b, 6)), 4), 4)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é o trailer de um arquivo de '000007' registros em vez de 000005: "
                      "falta ou sobra um registro", 0, laCNAB240},
    // A record refused for what it is keeps its own message.
    {"cnab240_segundo_cabecalho_no_lugar_de_um_T", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 8, u"0"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno é um segundo cabeçalho de arquivo", 0, laCNAB240},
    // Records of the other digits are a bank's optional ones: passed over.
    {"cnab400_registro_opcional", [](auto &a, auto &, auto &) { return Arquivo(Sequencia400(Inserir(a, 2, Trocar(a, 1, 1, u"5"_s)[1]))); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    // A line of blanks (a wiped record?) only ends a file; records after it
    // are refused. An empty line holds no record: a doubled line end.
    {"linha_em_branco_no_meio", [](auto &, auto &b, auto &) { return Arquivo(Inserir(b, 4, QString(240, u' '))); },
     Resultado::Erro, "A linha 5 do arquivo retorno está em branco", 0, laCNAB240},
    {"linha_vazia_entre_T_e_U", [](auto &, auto &b, auto &) { return Arquivo(Inserir(b, 3, QString())); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"fim_de_linha_dobrado", [](auto &, auto &b, auto &) { return Arquivo(b, "\r\r\n"); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"cnab400_fim_de_linha_dobrado", [](auto &a, auto &, auto &) { return Arquivo(a, "\r\r\n"); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab400_linha_de_brancos_no_meio", [](auto &, auto &, auto &c) { return Arquivo(Inserir(c, 2, QString(400, u' '))); },
     Resultado::Erro, "A linha 3 do arquivo retorno está em branco", 0, laCNAB400},
    {"linhas_em_branco_no_fim", [](auto &a, auto &, auto &) { return Arquivo(a + QStringList{QString(), QString(400, u' ')}); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"linha_vazia_no_inicio", [](auto &a, auto &, auto &) { return "\r\n" + Arquivo(a); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab400_104_linhas_vazias_no_inicio", [](auto &, auto &, auto &c) { return "\r\n\n" + Arquivo(c); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original400},
    {"cnab240_linha_vazia_no_inicio", [](auto &, auto &b, auto &) { return "\r\n" + Arquivo(b); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // Empty lines count no more before the first record than after it:
    // fewer than three lines with records are no return.
    {"linhas_vazias_e_duas_linhas", [](auto &a, auto &, auto &) { return "\r\n\r\n" + Arquivo(a.mid(0, 2)); },
     Resultado::Falso, "", 0, laCNAB240},
    // A refusal names the line of the file, empty lines counted.
    {"linha_vazia_no_inicio_e_valor_com_letra", [](auto &a, auto &, auto &) { return "\r\n" + Arquivo(Trocar(a, 2, 160, u"X"_s)); },
     Resultado::Erro, "A linha 4 do arquivo retorno: '0000009X99999' não é um valor inteiro válido", 0, laCNAB400},
    // Ctrl-Z, the DOS end-of-file mark, at the file's end, once or more,
    // followed by nothing but line ends: alone on the last line or right
    // after the last record, it is no character of the file. Anywhere else
    // it is one like any other.
    {"ctrl_z_sozinho_no_fim", [](auto &a, auto &, auto &) { return Arquivo(a) + "\x1A"; },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab400_104_ctrl_z_depois_do_ultimo_registro", [](auto &, auto &, auto &c) { auto r = Arquivo(c); r.chop(2); return r + "\x1A"; },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original400},
    {"cnab240_ctrl_z_sozinho_no_fim", [](auto &, auto &b, auto &) { return Arquivo(b) + "\x1A"; },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"cnab240_ctrl_z_depois_do_ultimo_registro_aparado", [](auto &, auto &b, auto &) { auto r = Arquivo(SemBrancosNoFim(b)); r.chop(2); return r + "\x1A"; },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"ctrl_z_no_meio", [](auto &a, auto &, auto &) { return Arquivo(Inserir(a, 2, u"\x1A"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 1 caracteres, menos que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_104_ctrl_z_depois_de_um_registro_no_meio", [](auto &, auto &, auto &c) { auto r = c; r[1] += u'\x1A'; return Arquivo(r); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem 401 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"cnab240_ctrl_z_no_meio", [](auto &, auto &b, auto &) { return Arquivo(Inserir(b, 4, u"\x1A"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem um tipo de registro inválido (' ' na posição 8)", 0, laCNAB240},
    {"ctrl_z_e_fim_de_linha_no_fim", [](auto &a, auto &, auto &) { return Arquivo(a) + "\x1A\r\n"; },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab400_104_ctrl_z_e_CR_LF_depois_do_ultimo_registro", [](auto &, auto &, auto &c) { auto r = Arquivo(c); r.chop(2); return r + "\x1A\r\n"; },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original400},
    {"cnab240_ctrl_z_e_LF_depois_do_ultimo_registro", [](auto &, auto &b, auto &) { auto r = Arquivo(b, "\n"); r.chop(1); return r + "\x1A\n"; },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    {"tres_ctrl_z_no_fim", [](auto &a, auto &, auto &) { return Arquivo(a) + "\x1A\x1A\x1A"; },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab240_tres_ctrl_z_e_fins_de_linha_no_fim", [](auto &, auto &b, auto &) { return Arquivo(b) + "\x1A\x1A\x1A\r\n\r\n"; },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // Trailing blanks cut from every line: read as the padded file.
    {"cnab240_sem_brancos_no_fim", [](auto &, auto &b, auto &) { return Arquivo(SemBrancosNoFim(b)); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // A 400-position record has none to cut: it ends with its sequence.
    {"cnab400_sem_brancos_no_fim", [](auto &a, auto &, auto &) { return Arquivo(SemBrancosNoFim(a)); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original341},
    {"cnab400_104_sem_brancos_no_fim", [](auto &, auto &, auto &c) { return Arquivo(SemBrancosNoFim(c)); },
     Resultado::Verdadeiro, "", 2, laCNAB400, Original400},
    // A record longer than its layout, however little.
    {"cnab240_linha_longa", [](auto &, auto &b, auto &) { return Arquivo(MaisLonga(b, 4)); },
     Resultado::Erro, "A linha 5 do arquivo retorno tem 241 caracteres, mais que os 240 do seu layout", 0, laCNAB240},
    {"cnab400_linha_longa", [](auto &a, auto &, auto &) { return Arquivo(MaisLonga(a, 2)); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 401 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_104_linha_longa", [](auto &, auto &, auto &c) { return Arquivo(MaisLonga(c, 3)); },
     Resultado::Erro, "A linha 4 do arquivo retorno tem 401 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"cnab240_linha_de_50MB", [](auto &, auto &b, auto &) { return LinhaGigante(b, 2, MB50); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 52428800 caracteres, mais que os 240 do seu layout", 0, laCNAB240},
    {"cnab400_linha_de_50MB", [](auto &a, auto &, auto &) { return LinhaGigante(a, 1, MB50); },
     Resultado::Erro, "A linha 2 do arquivo retorno tem 52428800 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_104_linha_de_50MB", [](auto &, auto &, auto &c) { return LinhaGigante(c, 2, MB50); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 52428800 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"cnab400_ultima_linha_de_50MB_e_ctrl_z", [](auto &a, auto &, auto &) { return Arquivo(a) + QByteArray(MB50, '0') + "\x1A"; },
     Resultado::Erro, "A linha 5 do arquivo retorno tem 52428800 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"so_fins_de_linha", [](auto &, auto &, auto &) { return QByteArray(200000, '\n'); },
     Resultado::Erro, "%1 não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400", 0, laOutro},
    // A byte-order mark followed by single-byte text: refused at the first
    // line that is not UTF-8.
    {"cnab240_bom_e_latin1", [](auto &, auto &b, auto &) { return "\xEF\xBB\xBF" + Arquivo(Trocar(b, 4, 149, u"AÇOUGUE"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno não é texto UTF-8 válido", 0, laCNAB240},
    {"cnab400_bom_e_latin1", [](auto &a, auto &, auto &) { return "\xEF\xBB\xBF" + Arquivo(Trocar(a, 2, 325, u"AÇOUGUE"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno não é texto UTF-8 válido", 0, laCNAB400},
    {"cnab400_104_bom_e_latin1", [](auto &, auto &, auto &c) { return "\xEF\xBB\xBF" + Arquivo(Trocar(c, 1, 325, u"AÇOUGUE"_s)); },
     Resultado::Erro, "A linha 2 do arquivo retorno não é texto UTF-8 válido", 0, laCNAB400},
    // After the mark, a U+FEFF that begins a line is a character of it.
    {"utf8_com_bom_repetido_numa_linha", [](auto &, auto &, auto &c) { auto r = Arquivo(c); r.insert(402, "\xEF\xBB\xBF"); return "\xEF\xBB\xBF" + r; },
     Resultado::Erro, "A linha 2 do arquivo retorno tem 401 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    {"utf8_com_bom_no_inicio_de_um_T", [](auto &, auto &b, auto &) { return "\xEF\xBB\xBF" + Arquivo(b).replace(484, 1, "\xEF\xBB\xBF"); },
     Resultado::Verdadeiro, "", 2, laCNAB240, Original240},
    // A long line of bytes that are no UTF-8: each counts, and it is refused.
    {"utf8_com_bom_linha_longa_invalida", [](auto &a, auto &, auto &) { auto r = a; r[2] = QString(); return "\xEF\xBB\xBF" + Arquivo(r).replace(804, 0, QByteArray(2000, '\x80')); },
     Resultado::Erro, "A linha 3 do arquivo retorno tem 2000 caracteres, mais que os 400 do seu layout", 0, laCNAB400},
    // UTF-8 without its mark, as many editors save a file, is told by the
    // first line with a byte of 0x80 or above, and reads exactly as its
    // Windows-1252 twin: positions are characters, also in a 240-position
    // line whose trailing blanks were cut (padded after decoding).
    {"cnab400_341_utf8_sem_bom", [](auto &a, auto &, auto &) { return ArquivoUtf8(Trocar(a, 2, 325, NomeWindows.leftJustified(30))); },
     Resultado::Verdadeiro, "", 2, laCNAB400,
     [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 2, 325, NomeWindows.leftJustified(30))); }, NomeWindowsLido},
    {"cnab400_104_utf8_sem_bom", [](auto &, auto &, auto &c) { return ArquivoUtf8(Trocar(c, 1, 325, Acougue.leftJustified(30))); },
     Resultado::Verdadeiro, "", 2, laCNAB400, [](auto &, auto &, auto &c) { return Arquivo(Trocar(c, 1, 325, Acougue.leftJustified(30))); }},
    {"cnab240_utf8_sem_bom", [](auto &, auto &b, auto &) { return ArquivoUtf8(Trocar(b, 4, 149, Acougue.leftJustified(40))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 149, Acougue.leftJustified(40))); }},
    {"cnab240_utf8_sem_bom_aparado_com_contrato_zerado",
     [](auto &, auto &b, auto &) { return ArquivoUtf8(SemBrancosNoFim(ContratoZerado(b))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, [](auto &, auto &b, auto &) { return Arquivo(SemBrancosNoFim(ContratoZerado(b))); },
     AcougueLido},
    // A file that looks like UTF-8 and is not: a line of UTF-8 characters
    // and bytes that make none, or a line of bytes that make none after
    // UTF-8 characters told the file's encoding. No encoding reads it for
    // sure: refused, saying the file may be UTF-8.
    {"utf8_sem_bom_e_windows_1252_numa_linha",
     [](auto &a, auto &, auto &) { return ArquivoUtf8(Trocar(a, 1, 325, Acougue.leftJustified(30))).replace("JO\xC3\x83O", "JO\xC3O"); },
     Resultado::Erro, "A linha 2 do arquivo retorno não é texto UTF-8 válido, e o arquivo pode ser UTF-8 sem a marca: "
                      "tem caracteres UTF-8 na linha 2", 0, laCNAB400},
    {"utf8_sem_bom_e_depois_windows_1252",
     [](auto &a, auto &, auto &) { return ArquivoUtf8(Trocar(a.mid(0, 2), 1, 325, Acougue.leftJustified(30))) + Arquivo(Trocar(a.mid(2), 0, 325, Acougue.leftJustified(30))); },
     Resultado::Erro, "A linha 3 do arquivo retorno não é texto UTF-8 válido, e o arquivo pode ser UTF-8 sem a marca: "
                      "tem caracteres UTF-8 na linha 2", 0, laCNAB400},
    {"cnab240_so_LF", [](auto &, auto &b, auto &) { return Arquivo(b, "\n"); }, Resultado::Verdadeiro, "", 2, laCNAB240},
    {"cnab400_so_CR", [](auto &a, auto &, auto &) { return Arquivo(a, "\r"); }, Resultado::Verdadeiro, "", 2, laCNAB400},
    {"linha_vazia_no_fim", [](auto &, auto &, auto &c) { return Arquivo(c) + "\r\n"; }, Resultado::Verdadeiro, "", 2, laCNAB400},
    {"cnab240_linha_vazia_no_fim", [](auto &, auto &b, auto &) { return Arquivo(b) + "\r\n"; }, Resultado::Verdadeiro, "", 2, laCNAB240},
    {"sem_fim_de_linha_no_fim", [](auto &a, auto &, auto &) { auto r = Arquivo(a); r.chop(2); return r; },
     Resultado::Verdadeiro, "", 2, laCNAB400},
    {"utf8_com_bom", [](auto &a, auto &, auto &) { return "\xEF\xBB\xBF" + Arquivo(Trocar(a, 1, 325, u"AÇOUGUE"_s)).replace("\xC7", "\xC3\x87"); },
     Resultado::Verdadeiro, "", 2, laCNAB400},
    // Single-byte returns are Windows-1252: a payer's name written by a
    // Windows system reads with its typographic characters on every bank
    // and layout. The five bytes the code page leaves undefined are
    // refused, named by their code.
    {"cnab400_341_nome_em_windows_1252", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 2, 325, NomeWindows.leftJustified(30))); },
     Resultado::Verdadeiro, "", 2, laCNAB400, {}, NomeWindowsLido},
    {"cnab400_653_nome_em_windows_1252",
     [](auto &a, auto &, auto &) { return Arquivo(Trocar(Trocar(a, 0, 77, u"653"_s), 2, 325, NomeWindows.leftJustified(30))); },
     Resultado::Verdadeiro, "", 2, laCNAB400, {}, NomeWindowsLido},
    {"cnab400_104_nome_em_windows_1252", [](auto &, auto &, auto &c) { return Arquivo(Trocar(c, 2, 325, NomeWindows.leftJustified(30))); },
     Resultado::Verdadeiro, "", 2, laCNAB400, {}, NomeWindowsLido},
    {"cnab240_nome_em_windows_1252", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 149, NomeWindows.leftJustified(40))); },
     Resultado::Verdadeiro, "", 2, laCNAB240, {}, NomeWindowsLido},
    {"cnab400_byte_indefinido_no_windows_1252", [](auto &a, auto &, auto &) { return Arquivo(Trocar(a, 2, 325, u"D\x81" "AJUDA"_s)); },
     Resultado::Erro, "A linha 3 do arquivo retorno não é texto Windows-1252 válido: o byte de código 129 não é um caractere no "
                      "Windows-1252", 0, laCNAB400},
    {"cnab240_byte_indefinido_no_windows_1252", [](auto &, auto &b, auto &) { return Arquivo(Trocar(b, 4, 149, u"D’AJUDA \x9D"_s)); },
     Resultado::Erro, "A linha 5 do arquivo retorno não é texto Windows-1252 válido: o byte de código 157 não é um caractere no "
                      "Windows-1252", 0, laCNAB240},
};

// Cases are shown by name.
void PrintTo(const Malformado &m, std::ostream *os)
{
    *os << m.nome;
}

} // namespace

class KxCobrancaRetorno : public KxCobrancaTest, public ::testing::WithParamInterface<Malformado>
{
};

TEST_P(KxCobrancaRetorno, FalhaLimpa)
{
    const Malformado &m = GetParam();
    TkxCobranca c;
    c.NomeArquivo = Caminho();
    c.LayoutArquivo = laCNAB240;
    c.TipoMovimento = tmOutro;
    // A title that was there before goes whatever the outcome.
    TkxTitulo antigo;
    c.Titulos().Add(antigo);
    Gravar(c.NomeArquivo, m.arquivo(R341, R240, R400));
    switch (m.resultado) {
    case Resultado::Falso:
        EXPECT_FALSE(c.LerRetorno());
        break;
    case Resultado::Verdadeiro:
        EXPECT_TRUE(c.LerRetorno());
        EXPECT_EQ(c.TipoMovimento, tmRetorno);
        break;
    case Resultado::Erro:
        try {
            c.LerRetorno();
            ADD_FAILURE() << "sem erro";
        } catch (const EkxCobranca &e) {
            const QString mensagem = QString::fromUtf8(m.mensagem);
            EXPECT_EQ(e.Mensagem(), mensagem.contains(u"%1"_s) ? mensagem.arg(c.NomeArquivo) : mensagem) << e.what();
            EXPECT_FALSE(std::any_of(e.Mensagem().begin(), e.Mensagem().end(),
                                     [](QChar ch) { return ch.category() == QChar::Other_Control; }))
                << e.what();
        }
        break;
    }
    EXPECT_EQ(c.Titulos().Count(), m.titulos);
    EXPECT_EQ(c.LayoutArquivo, m.layout);
    if (m.verificar)
        m.verificar(c);
    if (m.gemeo) {
        TkxCobranca gemea;
        gemea.NomeArquivo = c.NomeArquivo;
        Gravar(gemea.NomeArquivo, m.gemeo(R341, R240, R400));
        ASSERT_TRUE(gemea.LerRetorno());
        EXPECT_EQ(c.GerarRelatorio(), gemea.GerarRelatorio());
    }
}

INSTANTIATE_TEST_SUITE_P(Arquivos, KxCobrancaRetorno, ::testing::ValuesIn(malformados),
                         [](const auto &info) { return std::string(info.param.nome); });

// The titles of a return become objects on first use, and from then on are
// the list's like any other: the same object every time, found, removed and
// replaced by it.
TEST_F(KxCobrancaTest, TitulosLidosSaoObjetosDaListaNoPrimeiroUso)
{
    const auto &b104 = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
    TkxCobranca c;
    ASSERT_TRUE(b104.LerRetorno(c, DoisLotes(R240)));
    TkxTituloList &lista = c.Titulos();
    ASSERT_EQ(lista.Count(), 4);
    EXPECT_EQ(lista.FindInstanceOf(TkxTitulo::staticMetaObject), 0);
    EXPECT_EQ(lista.IndexOf(nullptr), -1);
    TkxTitulo *segundo = lista.Items(1);
    EXPECT_EQ(lista.Items(1), segundo);
    EXPECT_EQ(lista.IndexOf(segundo), 1);
    EXPECT_EQ(segundo->NossoNumero, u"9876543210"_s);
    segundo->NossoNumero = u"alterado"_s;
    EXPECT_EQ(lista.Items(1)->NossoNumero, u"alterado"_s);
    EXPECT_EQ(lista.Remove(segundo), 1);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Items(1)->NossoNumero, u"0012345678"_s);
    lista.SetItems(2, new TkxTitulo);
    EXPECT_EQ(lista.Items(2)->NossoNumero, QString());
    lista.Delete(0);
    TkxTitulo copia;
    lista.Add(copia);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(lista.Items(0)->NossoNumero, u"0012345678"_s);
    EXPECT_EQ(lista.Items(0)->DataCredito, Dia(2026, 4, 16));
    // A new read replaces them all, built or not.
    ASSERT_TRUE(b104.LerRetorno(c, R240));
    EXPECT_EQ(lista.Count(), 2);
    EXPECT_EQ(lista.Items(1)->NossoNumero, u"9876543210"_s);
}

TEST_F(KxCobrancaTest, ArquivoAusente)
{
    TkxCobranca c;
    c.NomeArquivo = Pasta() + u"/nenhum.ret"_s;
    TkxTitulo antigo;
    c.Titulos().Add(antigo);
    try {
        c.LerRetorno();
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"O arquivo %1 não foi localizado"_s.arg(c.NomeArquivo));
    }
    EXPECT_EQ(c.Titulos().Count(), 0);
}

// What the mended readers make of the records that the table only counts.
TEST_F(KxCobrancaTest, SegmentosSemParEDatasNaoInformadas)
{
    const auto &b104 = *TkxRegistroBancos::Instancia().PorCodigo(u"104"_s);
    TkxCobranca c;
    // A T or a U without the other, over the lines a caller hands: refused,
    // and the titles read before it are not kept.
    const std::pair<QStringList, const char *> semPar[] = {
        {SemLinha(R240, 5), "A linha 5 do arquivo retorno é um segmento T sem o segmento U na linha seguinte"},
        {SemLinha(R240, 4), "A linha 5 do arquivo retorno é um segmento U sem o segmento T na linha anterior"}};
    for (const auto &[linhas, mensagem] : semPar) {
        try {
            b104.LerRetorno(c, linhas);
            ADD_FAILURE() << mensagem;
        } catch (const EkxCobranca &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(mensagem));
        }
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
    // An empty line before the first record, among the lines a caller hands,
    // holds none.
    for (const auto &[banco, linhas] : {std::pair{u"104"_s, R240}, {u"104"_s, R400}, {u"341"_s, R341}}) {
        ASSERT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(banco)->LerRetorno(c, QStringList{QString()} + linhas))
            << banco.toStdString();
        EXPECT_EQ(c.Titulos().Count(), 2) << banco.toStdString();
    }
    // Zero and blank credit dates: not set.
    ASSERT_TRUE(b104.LerRetorno(c, Trocar(R400, 1, 294, u"000000"_s)));
    EXPECT_EQ(c.Titulos().Items(0)->DataCredito, 0);
    EXPECT_EQ(c.Titulos().Items(1)->DataCredito, Dia(2026, 4, 16));
    try {
        b104.LerRetorno(c, Trocar(R240, 0, 1, u"341"_s));
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal"_s);
    }
    // Bank 653's reader refuses bank 341's return.
    try {
        TkxRegistroBancos::Instancia().PorCodigo(u"653"_s)->LerRetorno(c, R341);
        ADD_FAILURE();
    } catch (const EkxCobranca &e) {
        EXPECT_EQ(e.Mensagem(), u"Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter"_s);
    }
    // Called directly with header and trailer only: no title, true.
    ASSERT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(u"341"_s)->LerRetorno(c, Sequencia400({R341.first(), R341.last()})));
    EXPECT_EQ(c.Titulos().Count(), 0);
    // Whether the lines a caller hands are a whole file is the caller's to
    // know: without the file trailer they read.
    for (const auto &[banco, linhas] : {std::pair{u"104"_s, R240.mid(0, 6)}, {u"104"_s, SemLinha(R400, 3)}, {u"341"_s, SemLinha(R341, 3)}}) {
        ASSERT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(banco)->LerRetorno(c, linhas)) << banco.toStdString();
        EXPECT_EQ(c.Titulos().Count(), 2) << banco.toStdString();
    }
}

// The counts a return carries hold for the lines a caller hands a rule too.
TEST_F(KxCobrancaTest, ContagensPelaRegraDoBanco)
{
    const std::tuple<const char *, QStringList, const char *> casos[] = {
        {"341", Inserir(R341, 2, R341[1]),
         "A linha 3 do arquivo retorno tem o número sequencial '000002' em vez de 000003: falta ou sobra um registro"},
        {"104", SemLinha(R400, 2),
         "A linha 3 do arquivo retorno tem o número sequencial '000004' em vez de 000003: falta ou sobra um registro"},
        {"104", SemLinha(SemLinha(R240, 4), 4),
         "A linha 5 do arquivo retorno é o trailer de um lote de '000006' registros em vez de 000004: falta ou sobra um registro"},
        {"104", SemLinha(SemLinha(R240, 2), 2),
         "A linha 3 do arquivo retorno tem o número sequencial no lote '00003' em vez de 00001: falta ou sobra um registro"},
    };
    for (const auto &[banco, linhas, mensagem] : casos) {
        TkxCobranca c;
        try {
            TkxRegistroBancos::Instancia().PorCodigo(QString::fromLatin1(banco))->LerRetorno(c, linhas);
            ADD_FAILURE() << mensagem;
        } catch (const EkxCobranca &e) {
            EXPECT_EQ(e.Mensagem(), QString::fromUtf8(mensagem));
        }
        EXPECT_EQ(c.Titulos().Count(), 0);
    }
}

TEST_F(KxCobrancaTest, DatasDoRetornoComDoisDigitos)
{
    const std::pair<const char *, QDate> datas[] = {
        {"010170", QDate(1970, 1, 1)}, {"311269", QDate(2069, 12, 31)}, {"010199", QDate(1999, 1, 1)}};
    for (const auto &[texto, data] : datas) {
        TkxCobranca c;
        ASSERT_TRUE(TkxRegistroBancos::Instancia().PorCodigo(u"341"_s)->LerRetorno(c, Trocar(R341, 0, 95, QString::fromLatin1(texto))));
        EXPECT_EQ(c.DataArquivo, kxDataHora(data)) << texto;
    }
}

// ---------------------------------------------------------------- report

TEST_F(KxCobrancaTest, RelatorioSemTitulos)
{
    TkxCobranca c;
    c.NomeArquivo = u"/tmp/retorno.ret"_s;
    c.NumeroArquivo = 42;
    c.DataArquivo = kxDataHora(QDate(2026, 3, 15), QTime(14, 30, 45));
    const QStringList esperado = {QString(80, u'='), QString(), u"Nome do arquivo  : /tmp/retorno.ret"_s,
                                  u"Número do arquivo: 42"_s, u"Data do arquivo  : 15/03/2026 14:30:45"_s,
                                  u"Layout do arquivo: CNAB400"_s, u"Tipo de movimento: Retorno"_s, QString(),
                                  QString(80, u'=')};
    EXPECT_EQ(c.Relatorio(), esperado);
    c.DataArquivo = Dia(2026, 3, 15);
    EXPECT_EQ(c.GerarRelatorio().at(4), u"Data do arquivo  : 15/03/2026"_s);
}

TEST_F(KxCobrancaTest, RelatorioDeTituloNovo)
{
    TkxCobranca c;
    TkxTitulo t;
    t.ValorDocumento = TkxValor::DeCentavos(1000);
    c.Titulos().Add(t);
    const QStringList r = c.GerarRelatorio().mid(9);
    const QStringList esperado = {QString(), u"Tipo ocorrência  : Registrar o título no banco"_s,
                                  u"Valor documento  : 10,00"_s, u"CEDENTE"_s,
                                  u" Nome / CPF      :  /    .   .   .   -  "_s, u"SACADO"_s,
                                  u" Nome / CPF      :  /    .   .   .   -  "_s, QString(), QString(80, u'-')};
    EXPECT_EQ(r, esperado) << r.join(u'|').toStdString();
}

TEST_F(KxCobrancaTest, RelatorioDeTituloCompleto)
{
    TkxCobranca c;
    Preparar(c, u"341"_s, laCNAB400);
    TkxTitulo &t = *c.Titulos().Items(0);
    t.Cedente()->ContaBancaria()->ImprimirDigitoBoleto = 1;
    t.MotivoRejeicaoComando = u"A1"_s;
    t.DataOcorrencia = Dia(2026, 4, 15);
    t.DataCredito = Dia(2026, 4, 16);
    t.DataAbatimento = Dia(2026, 4, 11);
    t.ValorDespesaCobranca = TkxValor::DeCentavos(250);
    t.ValorOutrosCreditos = TkxValor::DeCentavos(1000);
    t.ValorOutrasDespesas = TkxValor::DeCentavos(100);
    t.ValorDocumento = TkxValor::DeCentavos(123456789);
    const QStringList r = c.GerarRelatorio().mid(9);
    const QStringList esperado = {
        QString(),
        u"Tipo ocorrência  : Registrar o título no banco"_s,
        u"Motivo rejeição  : A1"_s,
        u"Seu número       : SN-0001/A"_s,
        u"Nosso número     : 12345678-"_s + t.DigitoNossoNumero(),
        u"Carteira         : 12"_s,
        u"Número documento : DOC-7788"_s,
        u"Data documento   : 10/03/2026"_s,
        u"Data vencimento  : 20/04/2026"_s,
        u"Data ocorrência  : 15/04/2026"_s,
        u"Data crédito     : 16/04/2026"_s,
        u"Valor documento  : 1.234.567,89"_s,
        u"Despesa cobrança : 2,50"_s,
        u"Abatimento até   : 11/04/2026"_s,
        u"Valor abatimento : 5,67"_s,
        u"Desconto até     : 10/04/2026"_s,
        u"Vr. desconto/dia : 12,34"_s,
        u"Juros a partir de: 21/04/2026"_s,
        u"Valor juros/dia  : 0,45"_s,
        u"Outros acréscimos: 10,00"_s,
        u"Valor IOF        : 1,23"_s,
        // 1234567.89 - 2.50 - 5.67 - 12.34 + 0.45 + 10.00 - 1.00; the IOF does not enter.
        u"Valor do crédito : 1.234.556,83"_s,
        u"Protestar em     : 30/04/2026"_s,
        u"Baixar em        : 19/06/2026"_s,
        u"CEDENTE"_s,
        u" Nome / CNPJ     : Frigorífico São João Ltda / 12.345.678/0001-95"_s,
        u" Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 98765-4"_s,
        u" Código cedente  : 654321-9"_s,
        u"SACADO"_s,
        u" Nome / CPF      : Maria da Conceição Íris /    .123.456.789-09"_s,
        u" Endereço        : Rua das Flores 100 Apto 12 - Centro Histórico - Blumenau - SC - 89010-  "_s,
        u"<INSTRUÇÕES>     :"_s,
        u"Não receber após 30 dias\r\nMulta de 2%"_s,
        QString(),
        QString(80, u'-'),
    };
    for (qsizetype i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(r.value(i), esperado.at(i)) << i;
    // The payer of the second title is of another kind and has no number.
    const QStringList r2 = c.GerarRelatorio();
    EXPECT_TRUE(r2.contains(u" Nome / Inscrição: Açougue Boi Gordo & Cia / "_s));
}

// A CPF or CNPJ typed with its punctuation is reported as one typed without.
TEST_F(KxCobrancaTest, RelatorioDeInscricoesDigitadasComPontuacao)
{
    TkxCobranca c;
    Preparar(c, u"341"_s, laCNAB400);
    TkxTitulo &t = *c.Titulos().Items(0);
    ASSERT_EQ(t.Cedente()->NumeroCPFCGC, u"12345678000195"_s);
    ASSERT_EQ(t.Sacado()->NumeroCPFCGC, u"12345678909"_s);
    const std::string semPontuacao = c.GerarRelatorio().join(u'\n').toStdString();
    t.Cedente()->NumeroCPFCGC = u"12.345.678/0001-95"_s;
    t.Sacado()->NumeroCPFCGC = u"123.456.789-09"_s;
    EXPECT_EQ(c.GerarRelatorio().join(u'\n').toStdString(), semPontuacao);
}

// The credit sums seven amounts: where the sum leaves the amounts' range the
// report is refused with a message naming the title, never wrapped round.
TEST_F(KxCobrancaTest, RelatorioRecusaCreditoForaDoLimite)
{
    const qint64 maximo = std::numeric_limits<qint64>::max();
    const qint64 minimo = std::numeric_limits<qint64>::min();
    const struct {
        const char *caso;
        std::function<void(TkxTitulo &)> ajuste;
    } casos[] = {
        {"soma acima do máximo", [&](TkxTitulo &t) {
             t.ValorDocumento = TkxValor::DeDezMilesimos(maximo);
             t.ValorMoraJuros = TkxValor::DeCentavos(1);
         }},
        {"diferença abaixo do mínimo", [&](TkxTitulo &t) {
             t.ValorDocumento = TkxValor::DeDezMilesimos(minimo + 50);
             t.ValorDespesaCobranca = TkxValor::DeCentavos(1);
         }},
        {"acréscimos somados", [&](TkxTitulo &t) {
             t.ValorMoraJuros = TkxValor::DeDezMilesimos(maximo / 2 + 1);
             t.ValorOutrosCreditos = TkxValor::DeDezMilesimos(maximo / 2 + 1);
         }},
    };
    for (const auto &c : casos) {
        TkxCobranca cobranca;
        TkxTitulo primeiro, segundo;
        segundo.DataCredito = Dia(2026, 4, 16);
        c.ajuste(segundo);
        cobranca.Titulos().Add(primeiro);
        cobranca.Titulos().Add(segundo);
        try {
            cobranca.GerarRelatorio();
            ADD_FAILURE() << c.caso << ": relatório gerado";
        } catch (const EkxCobranca &e) {
            EXPECT_TRUE(e.Mensagem().startsWith(u"O valor do crédito do 2º título não pode ser calculado: "_s))
                << e.what();
            EXPECT_TRUE(e.Mensagem().contains(u"fora do limite"_s)) << e.what();
        }
    }
    EXPECT_THROW(TkxValor::DeCentavos(maximo / 100 + 1), EkxCobranca);
}

TEST_F(KxCobrancaTest, SentencasDasOcorrencias)
{
    struct Linha { TTipoOcorrencia valor; const char *sentenca; };
    const Linha sentencas[] = {
        {toRemessaRegistrar, "Registrar o título no banco"},
        {toRemessaBaixar, "Baixar o título no banco"},
        {toRemessaDebitarEmConta, "Debitar em conta"},
        {toRemessaConcederAbatimento, "Conceder abatimento"},
        {toRemessaCancelarAbatimento, "Cancelar abatimento"},
        {toRemessaConcederDesconto, "Conceder desconto"},
        {toRemessaCancelarDesconto, "Cancelar desconto"},
        {toRemessaAlterarVencimento, "Alterar vencimento"},
        {toRemessaProtestar, "Protestar o título"},
        {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
        {toRemessaDispensarJuros, "Dispensar juros"},
        {toRemessaAlterarNomeEnderecoSacado, "Alterar nome e endereço do sacado"},
        {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
        {toRetornoRegistroConfirmado, "Registro do título foi confirmado"},
        {toRetornoRegistroRecusado, "Registro do título foi recusado"},
        {toRetornoComandoRecusado, "Comando recusado"},
        {toRetornoLiquidado, "O título foi liquidado"},
        {toRetornoBaixado, "O título foi baixado"},
        {toRetornoRecebimentoInstrucaoBaixar, "Recebimento de instrução para baixar título"},
        {toRetornoBaixaOuLiquidacaoEstornada, "Baixa / liquidação estornada"},
        {toRetornoTituloEmSer, "Título em ser"},
        {toRetornoRecebimentoInstrucaoConcederAbatimento, "Recebimento de instrução para conceder abatimento"},
        {toRetornoAbatimentoConcedido, "Abatimento concedido"},
        {toRetornoRecebimentoInstrucaoCancelarAbatimento, "Recebimento de instrução para cancelar abatimento"},
        {toRetornoAbatimentoCancelado, "Abatimento cancelado"},
        {toRetornoRecebimentoInstrucaoConcederDesconto, "Recebimento de instrução para conceder desconto"},
        {toRetornoDescontoConcedido, "Desconto concedido"},
        {toRetornoRecebimentoInstrucaoCancelarDesconto, "Recebimento de instrução para cancelar desconto"},
        {toRetornoDescontoCancelado, "Desconto cancelado"},
        {toRetornoRecebimentoInstrucaoAlterarDados, "Recebimento de instrução para alterar dados"},
        {toRetornoDadosAlterados, "Dados alterados"},
        {toRetornoRecebimentoInstrucaoAlterarVencimento, "Recebimento de instrução para alterar vencimento"},
        {toRetornoVencimentoAlterado, "Vencimento alterado"},
        {toRetornoRecebimentoInstrucaoProtestar, "Recebimento de instrução para protestar título"},
        {toRetornoProtestado, "Título protestado"},
        {toRetornoRecebimentoInstrucaoSustarProtesto, "Recebimento de instrução para sustar protesto"},
        {toRetornoProtestoSustado, "Protesto sustado"},
        {toRetornoDebitoEmConta, "Debitado em conta"},
        {toRetornoRecebimentoInstrucaoAlterarNomeSacado, "Recebimento de instrução para alterar nome do sacado"},
        {toRetornoNomeSacadoAlterado, "Nome do sacado alterado"},
        {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
        {toRetornoEnderecoSacadoAlterado, "Endereço do sacado alterado"},
        {toRetornoEncaminhadoACartorio, "Título encaminhado para cartório"},
        {toRetornoRetiradoDeCartorio, "Título retirado do cartório"},
        {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
        {toRetornoJurosDispensados, "Juros dispensados"},
        {toRetornoManutencaoTituloVencido, "Manutenção de título vencido"},
        {toRetornoRecebimentoInstrucaoAlterarTipoCobranca, "Recebimento de instrução para alterar tipo de cobrança"},
        {toRetornoTipoCobrancaAlterado, "Tipo de cobrança alterado"},
        {toRetornoDespesasProtesto, "Despesas com protesto"},
        {toRetornoDespesasSustacaoProtesto, "Despesas com sustação de protesto"},
        {toRetornoProtestoOuSustacaoEstornado, "Protesto ou sustação estornado"},
        {toRetornoDebitoTarifas, "Débito de tarifas"},
        {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
    };
    int naoIdentificadas = 0;
    for (int v = 0; v <= toRetornoOutrasOcorrencias; ++v) {
        TkxCobranca c;
        TkxTitulo t;
        t.TipoOcorrencia = TTipoOcorrencia(v);
        c.Titulos().Add(t);
        QString esperado = u"Outra ocorrência não identificada"_s;
        for (const Linha &l : sentencas) {
            if (l.valor == v)
                esperado = QString::fromUtf8(l.sentenca);
        }
        naoIdentificadas += esperado == u"Outra ocorrência não identificada"_s;
        EXPECT_EQ(c.GerarRelatorio().at(10), u"Tipo ocorrência  : "_s + esperado) << v;
    }
    EXPECT_EQ(std::size(sentencas), 54u);
    EXPECT_EQ(naoIdentificadas, 17);
}
