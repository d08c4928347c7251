// The collection model: defaults, bank code, copies and the list's ownership.
#include "KxBoletoTestSupport.h"

#include <QMetaProperty>

namespace {

// A derived title for FindInstanceOf to tell apart from its base. It needs Q_OBJECT because the
// search compares meta objects, and without the macro its staticMetaObject would be the one
// inherited from TkxTitulo. A Q_OBJECT class in a .cpp file also needs the .moc include at the
// end, or its meta object is undefined at link time.
class TituloDerivado : public TkxTitulo
{
    Q_OBJECT
};

using KxModelo = KxBoletoTest;

TEST_F(KxModelo, TituloNovoTemOsValoresIniciais)
{
    TkxTitulo t;
    EXPECT_EQ(t.LocalPagamento, u"PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO"_s);
    EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
    EXPECT_EQ(t.EspecieDocumento, edRecibo);
    EXPECT_EQ(t.AceiteDocumento, adNao);
    EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
    EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
    EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
    EXPECT_EQ(t.CobrancaRegistrada, 1);
    EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
    // A date of zero stands for no due date.
    EXPECT_EQ(t.DataVencimento, 0.0);
    EXPECT_EQ(t.ValorDocumento, TkxValor());
    EXPECT_TRUE(t.Instrucoes.isEmpty());
    // Walking down to the bank also shows that a new title comes with its beneficiary, account and
    // bank already built; a null on the way would crash here.
    EXPECT_TRUE(t.Cedente()->ContaBancaria()->Banco()->Codigo().isEmpty());
    EXPECT_TRUE(t.Sacado()->Endereco()->Rua.isEmpty());
    EXPECT_FALSE(t.Cedente()->Cedente7posicoes);
}

// The numbers matter as well as the names: PropriedadesPeloNome stores the integer 9 and expects
// edDuplicataMercantil. An enumerator inserted in the middle shifts the ones after it and shows up
// here.
TEST_F(KxModelo, OrdinaisDasEnumeracoes)
{
    EXPECT_EQ(int(edDuplicataMercantialIndicacao), 10);
    EXPECT_EQ(int(edRecibo), 27);
    EXPECT_EQ(int(edWarrant), 30);
    EXPECT_EQ(int(toRemessaOutrasOcorrencias), 13);
    // The first return occurrence follows directly on the last remittance one, 13 then 14, so a
    // new remittance value would move the return values.
    EXPECT_EQ(int(toRetornoRegistroConfirmado), 14);
    EXPECT_EQ(int(toRetornoOutrasOcorrencias), 70);
    EXPECT_EQ(int(ebBancoNaoReemite), 3);
    EXPECT_EQ(int(tmOutro), 4);
    EXPECT_EQ(int(laOutro), 2);
}

// setProperty finds a member by its text at run time and answers true just for a declared
// property. Renaming a member therefore still compiles in code that uses the text, and fails here.
// The odd spellings are part of these names.
TEST_F(KxModelo, PropriedadesPeloNome)
{
    TkxTitulo t;
    EXPECT_TRUE(t.setProperty("NossoNumero", u"123"_s));
    EXPECT_TRUE(t.setProperty("EspecieDocumento", 9));
    EXPECT_TRUE(t.setProperty("GeraObsevacaoPadraoVariaveis", 1));
    EXPECT_TRUE(t.Cedente()->setProperty("Cedente7posicoes", true));
    EXPECT_TRUE(t.Cedente()->setProperty("LinhaDigitavelRecibPagador", u"recibo"_s));
    // Writing by name goes through the same normalising as SetCodigo, so "41" is read back as
    // "041".
    EXPECT_TRUE(t.Cedente()->ContaBancaria()->Banco()->setProperty("Codigo", u"41"_s));
    EXPECT_EQ(t.NossoNumero, u"123"_s);
    EXPECT_EQ(t.EspecieDocumento, edDuplicataMercantil);
    EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 1);
    EXPECT_TRUE(t.Cedente()->Cedente7posicoes);
    EXPECT_EQ(t.Cedente()->LinhaDigitavelRecibPagador, u"recibo"_s);
    EXPECT_EQ(t.Cedente()->ContaBancaria()->Banco()->Codigo(), u"041"_s);
    // An undeclared name gives an invalid QVariant, not an error.
    EXPECT_FALSE(t.property("NossoNumeroX").isValid());
}

TEST_F(KxModelo, EnumeracoesPeloIdentificador)
{
    TkxTitulo t;
    // Order counts for the two EspecieDocumento rows: the last one leaves edWarrant in the title,
    // which the refusal check below expects to find unchanged.
    const struct {
        QObject *objeto;
        const char *propriedade;
        const char *identificador;
    } casos[] = {
        {&t, "EspecieDocumento", "edNotaPromissoria"},
        {&t, "EspecieDocumento", "edWarrant"},
        {t.Sacado(), "TipoInscricao", "tiPessoaJuridica"},
        {t.Cedente(), "TipoInscricao", "tiOutro"},
    };
    for (const auto &caso : casos) {
        EXPECT_TRUE(caso.objeto->setProperty(caso.propriedade, QString::fromLatin1(caso.identificador)))
            << caso.identificador;
        // The value reads back as its identifier, not as its number, so text written out this way
        // can be read in again.
        EXPECT_EQ(caso.objeto->property(caso.propriedade).toString(), QString::fromLatin1(caso.identificador));
    }
    EXPECT_EQ(t.Cedente()->TipoInscricao, tiOutro);

    // An unknown identifier is refused and the value stays.
    EXPECT_FALSE(t.setProperty("EspecieDocumento", u"edInexistente"_s));
    EXPECT_EQ(t.EspecieDocumento, edWarrant);
}

TEST_F(KxModelo, CodigoDoBancoTemTresDigitosOuFicaVazio)
{
    const std::pair<QString, QString> casos[] = {
        {u"000"_s, QString()},  {u"0"_s, QString()},      {QString(), QString()},  {u"7"_s, u"007"_s},
        {u"12345"_s, u"345"_s}, {u"1"_s, u"001"_s},       {u"0341"_s, u"341"_s},   {u" 41 "_s, u"041"_s},
    };
    // The code is set to 999 first, so an empty result proves that the second call cleared it.
    // Short values are padded on the left (7 gives 007), long ones keep their last three digits
    // (12345 gives 345), and zero in any width counts as no bank.
    for (const auto &[valor, esperado] : casos) {
        TkxBanco banco;
        banco.SetCodigo(u"999"_s);
        banco.SetCodigo(valor);
        EXPECT_EQ(banco.Codigo(), esperado) << valor.toStdString();
    }
}

TEST_F(KxModelo, DigitoENomeDoBanco)
{
    // The digits agree with modulus 11 and weights 2, 3, 4 from the right. For 237 the sum is 14 +
    // 9 + 8 = 31, remainder 9, digit 11 - 9 = 2. For 104 the sum is 12, remainder 1, and the
    // resulting 10 is written 0.
    const std::pair<QString, QString> digitos[] = {
        {u"001"_s, u"9"_s}, {u"104"_s, u"0"_s}, {u"237"_s, u"2"_s}, {u"341"_s, u"7"_s}, {QString(), QString()}};
    for (const auto &[codigo, digito] : digitos) {
        TkxBanco banco;
        banco.SetCodigo(codigo);
        EXPECT_EQ(banco.Digito(), digito) << codigo.toStdString();
    }

    TkxBanco banco;
    banco.SetCodigo(u"212"_s);
    // The leading space belongs to the stored name, and a comparison or message that uses the name
    // has to keep it.
    EXPECT_EQ(banco.Nome(), u" Banco Original S/A"_s);
    banco.SetCodigo(u"1"_s);
    EXPECT_EQ(banco.Nome(), u"Banco do Brasil SA"_s);

    // An empty code is shown as 000 in the message, while an unknown one is shown as it is.
    const std::pair<QString, QString> falhas[] = {{QString(), u"000"_s}, {u"999"_s, u"999"_s}};
    for (const auto &[codigo, codigoNaMensagem] : falhas) {
        banco.SetCodigo(codigo);
        try {
            (void)banco.Nome();
            ADD_FAILURE() << "sem regra para " << codigo.toStdString();
        } catch (const EkxCobranca &erro) {
            EXPECT_EQ(erro.Mensagem(), u"O banco "_s + codigoNaMensagem + u" não está disponível"_s);
        }
    }
}

// A state code keeps its 2 characters. A postal code is held without the
// punctuation typed into it and never cut: a remittance refuses what does
// not fit its field, a letter included.
TEST_F(KxModelo, EstadoCortadoECEPSemMascara)
{
    TkxEndereco endereco;
    endereco.SetEstado(u"SPX"_s);
    EXPECT_EQ(endereco.Estado(), u"SP"_s);
    const std::pair<QString, QString> ceps[] = {
        {u"04538133"_s, u"04538133"_s},   {u"04538-133"_s, u"04538133"_s}, {u"50.070-160"_s, u"50070160"_s},
        {u" 50070 160 "_s, u"50070160"_s}, {u"50070-1600"_s, u"500701600"_s}, {u"0453B-133"_s, u"0453B133"_s},
        {QString(), QString()},
    };
    for (const auto &[digitado, guardado] : ceps) {
        endereco.SetCEP(digitado);
        EXPECT_EQ(endereco.CEP(), guardado) << digitado.toStdString();
        // The copy is checked too, so that Assign carries over even a code of the wrong length or
        // with a letter.
        TkxEndereco copia;
        copia.Assign(endereco);
        EXPECT_EQ(copia.CEP(), guardado);
    }
}

// Gives every writable published property of the object and of the objects
// it owns a value other than its initial one.
void PreencherTudo(QObject &objeto, int &semente)
{
    const QMetaObject *meta = objeto.metaObject();
    // Starting at QObject's own property count skips objectName, which is not part of the model.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // An owned object is filled in place, not replaced. This check comes before the one for
        // writable properties, since an owned object may be published read-only. The counter is
        // passed by reference, so numbers are not reused across the tree.
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            PreencherTudo(*p.read(&objeto).value<QObject *>(), semente);
            continue;
        }
        if (!p.isWritable())
            continue;
        const QVariant atual = p.read(&objeto);
        const int valor = ++semente;
        QVariant novo;
        if (p.metaType().flags().testFlag(QMetaType::IsEnumeration)) {
            // The raw byte is read and written as a quint8, which holds just for enumerations with
            // a one-byte underlying type. Zero becomes 1 and anything else becomes 0, so the value
            // changes on each pass.
            const quint8 ordinal = *static_cast<const quint8 *>(atual.constData()) == 0 ? 1 : 0;
            novo = QVariant(p.metaType(), &ordinal);
        } else if (p.metaType() == QMetaType::fromType<QString>()) {
            novo = QString::number(valor);
        } else if (p.metaType() == QMetaType::fromType<double>()) {
            novo = valor + 0.5;
        } else if (p.metaType() == QMetaType::fromType<int>()) {
            novo = valor;
        } else if (p.metaType() == QMetaType::fromType<bool>()) {
            novo = !atual.toBool();
        } else if (p.metaType() == QMetaType::fromType<TkxValor>()) {
            novo = QVariant::fromValue(TkxValor::DeDezMilesimos(valor));
        } else if (p.metaType() == QMetaType::fromType<QStringList>()) {
            novo = QStringList{QString::number(valor), u"linha"_s};
        } else {
            // A property of a new type fails here until a branch gives it a test value; skipping
            // it silently would leave it out of the copy test.
            ADD_FAILURE() << "tipo sem valor de teste: " << p.name();
            continue;
        }
        // ASSERT_TRUE returns from the function, so it must stay void. In a recursive call it
        // leaves that level alone, and the caller goes on.
        ASSERT_TRUE(p.write(&objeto, novo)) << p.name();
        // Reading back catches a setter that accepts the value and then drops it or normalises it
        // to the old one.
        EXPECT_NE(p.read(&objeto), atual) << p.name();
    }
}

// Lists the properties where the two objects differ, owned objects included.
QStringList Diferencas(const QObject &a, const QObject &b, const QString &prefixo = QString())
{
    QStringList diferencas;
    const QMetaObject *meta = a.metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString nome = prefixo + QString::fromLatin1(p.name());
        if (p.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
            const QObject *da = p.read(&a).value<QObject *>();
            const QObject *db = p.read(&b).value<QObject *>();
            // One pointer in both objects means a shared part. It must be reported here, because
            // comparing the object with itself would find no difference.
            if (da == db)
                diferencas << nome + u" (compartilhado)"_s;
            else
                diferencas << Diferencas(*da, *db, nome + u"."_s);
        } else if (p.isWritable() && p.read(&a) != p.read(&b)) {
            // Read-only values are left out, as Assign has nothing to store in them.
            diferencas << nome;
        }
    }
    return diferencas;
}

TEST_F(KxModelo, AssignCopiaAs43PropriedadesSemCompartilhar)
{
    const QMetaObject &meta = TkxTitulo::staticMetaObject;
    // A property added to the title breaks this count, a reminder that Assign has to copy it too.
    EXPECT_EQ(meta.propertyCount() - QObject::staticMetaObject.propertyCount(), 43);

    TkxTitulo origem;
    int semente = 0;
    PreencherTudo(origem, semente);
    TkxTitulo copia;
    // Guards the test itself: if the filling had changed nothing, the empty list below would prove
    // nothing.
    EXPECT_FALSE(Diferencas(origem, copia).isEmpty());

    copia.Assign(origem);
    EXPECT_EQ(Diferencas(origem, copia), QStringList());

    // A second copy keeps the values as they were. The source is then changed again, with the
    // counter running on, and the first copy must still match the second. Had a copy kept a link
    // to the source, the change would show.
    TkxTitulo referencia;
    referencia.Assign(origem);
    PreencherTudo(origem, semente);
    EXPECT_EQ(Diferencas(referencia, copia), QStringList());
}

TEST_F(KxModelo, AssignDoCedenteCopiaPessoaEConta)
{
    TkxCedente origem;
    origem.Nome = u"Empresa"_s;
    origem.CodigoEmpresaBanco = u"123"_s;
    origem.ContaBancaria()->Banco()->SetCodigo(u"341"_s);
    origem.Endereco()->SetEstado(u"RS"_s);
    TkxCedente copia;
    copia.Assign(origem);
    EXPECT_EQ(copia.Nome, u"Empresa"_s);
    EXPECT_EQ(copia.CodigoEmpresaBanco, u"123"_s);
    EXPECT_EQ(copia.ContaBancaria()->Banco()->Codigo(), u"341"_s);
    EXPECT_EQ(copia.Endereco()->Estado(), u"RS"_s);
    EXPECT_NE(copia.ContaBancaria(), origem.ContaBancaria());
}

TEST_F(KxModelo, AssignDaPessoaGuardaOQueSoOCedenteTem)
{
    // The person's Assign copies the person's part, whichever classes the
    // two objects really are; a beneficiary receiving it keeps its own fields.
    TkxCedente cedente;
    cedente.CodigoConvenio = u"123456"_s;
    cedente.CodigoCedente = u"7654321"_s;
    cedente.Cedente7posicoes = true;
    cedente.Nome = u"Antigo"_s;
    TkxPessoa pessoa;
    pessoa.Nome = u"Pagador"_s;
    pessoa.TipoInscricao = tiPessoaJuridica;
    pessoa.Endereco()->SetEstado(u"SC"_s);

    // The cast selects the Assign of TkxPessoa; called on the beneficiary directly, the name would
    // be looked up in TkxCedente first.
    static_cast<TkxPessoa &>(cedente).Assign(pessoa);
    EXPECT_EQ(cedente.Nome, u"Pagador"_s);
    EXPECT_EQ(cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(cedente.Endereco()->Estado(), u"SC"_s);
    EXPECT_EQ(cedente.CodigoConvenio, u"123456"_s);
    EXPECT_EQ(cedente.CodigoCedente, u"7654321"_s);
    EXPECT_TRUE(cedente.Cedente7posicoes);

    TkxPessoa copia;
    copia.Assign(cedente);
    EXPECT_EQ(copia.Nome, u"Pagador"_s);
    EXPECT_EQ(copia.Endereco()->Estado(), u"SC"_s);
}

// Counts the titles freed while it watches.
struct Liberacoes
{
    int total = 0;
    // The lambda holds the address of this counter and the connection has no context object to end
    // it. The counter must therefore outlive the titles it watches and must not be moved, which is
    // why the tests declare it before the list.
    void Observar(TkxTitulo *t) { QObject::connect(t, &QObject::destroyed, [this] { ++total; }); }
};

TEST(TkxTituloList, AddGuardaUmaCopiaIndependente)
{
    TkxTituloList lista;
    TkxTitulo titulo;
    titulo.NossoNumero = u"1"_s;
    EXPECT_EQ(lista.Add(titulo), 0);
    EXPECT_EQ(lista.Add(titulo), 1);
    titulo.NossoNumero = u"2"_s;
    EXPECT_EQ(lista.Items(0)->NossoNumero, u"1"_s);
    // The caller keeps its own title, here one on the stack, so the list must hold a different
    // object that it can delete.
    EXPECT_NE(lista.Items(0), &titulo);
    EXPECT_NE(lista.Items(0), lista.Items(1));
}

TEST(TkxTituloList, InsertEItemsTomamPosse)
{
    Liberacoes liberados;
    {
        TkxTituloList lista;
        auto *primeiro = new TkxTitulo;
        auto *segundo = new TkxTitulo;
        liberados.Observar(primeiro);
        liberados.Observar(segundo);
        lista.Insert(0, primeiro);
        // Inserting at 0 again pushes the first title to index 1.
        lista.Insert(0, segundo);
        EXPECT_EQ(lista.IndexOf(primeiro), 1);

        // Storing an entry over itself keeps it.
        lista.SetItems(1, lista.Items(1));
        EXPECT_EQ(liberados.total, 0);
        EXPECT_EQ(lista.Items(1), primeiro);

        // Replacing frees the title that stood there.
        auto *terceiro = new TkxTitulo;
        liberados.Observar(terceiro);
        lista.SetItems(1, terceiro);
        EXPECT_EQ(liberados.total, 1);
        EXPECT_EQ(lista.Items(1), terceiro);
    }
    // The replaced title was freed earlier; the closing scope frees the two still in the list.
    EXPECT_EQ(liberados.total, 3);
}

TEST(TkxTituloList, InsertDeTituloComDonoPassaAPosseParaALista)
{
    Liberacoes liberados;
    QObject dono;
    auto *titulo = new TkxTitulo(&dono);
    liberados.Observar(titulo);
    {
        TkxTituloList lista;
        lista.Insert(0, titulo);
        // The parent must be cleared, or both the list and the owner would delete the title. The
        // owner outlives the list here, so the single release counted below is the list's.
        EXPECT_EQ(titulo->parent(), nullptr);
    }
    EXPECT_EQ(liberados.total, 1);
}

TEST(TkxTituloList, RemoveDeleteEClearLiberam)
{
    Liberacoes liberados;
    TkxTituloList lista;
    TkxTitulo *titulos[4];
    for (TkxTitulo *&t : titulos) {
        t = new TkxTitulo;
        liberados.Observar(t);
        lista.Insert(lista.Count(), t);
    }
    TkxTitulo estranho;
    // A title that is not in the list gives -1 and is not deleted, which matters as this one lives
    // on the stack.
    EXPECT_EQ(lista.Remove(&estranho), -1);
    EXPECT_EQ(lista.Remove(titulos[1]), 1);
    EXPECT_EQ(liberados.total, 1);
    // Later entries move down one place after a removal, so an index kept from before is stale.
    EXPECT_EQ(lista.IndexOf(titulos[2]), 1);
    lista.Delete(0);
    EXPECT_EQ(liberados.total, 2);
    lista.Clear();
    EXPECT_EQ(liberados.total, 4);
    EXPECT_EQ(lista.Count(), 0);
}

// The arguments are the class, whether it must match exactly, and the index to start from. Entry 0
// is a plain title and entry 1 a derived one, so an exact search for TkxTitulo from 1 finds
// nothing, while the inexact one accepts the derived title.
TEST(TkxTituloList, FindInstanceOf)
{
    TkxTituloList lista;
    lista.Add(TkxTitulo());
    lista.Insert(1, new TituloDerivado);
    EXPECT_EQ(lista.FindInstanceOf(TituloDerivado::staticMetaObject, true, 0), 1);
    EXPECT_EQ(lista.FindInstanceOf(TkxTitulo::staticMetaObject, true, 1), -1);
    EXPECT_EQ(lista.FindInstanceOf(TkxTitulo::staticMetaObject, false, 1), 1);
    // Starting at Count() is allowed and finds nothing; a negative start raises.
    EXPECT_EQ(lista.FindInstanceOf(TkxTitulo::staticMetaObject, true, lista.Count()), -1);
    EXPECT_THROW(lista.FindInstanceOf(TkxTitulo::staticMetaObject, true, -1), EkxCobranca);
}

TEST(TkxTituloList, IndiceForaDosLimites)
{
    TkxTituloList lista;
    lista.Add(TkxTitulo());
    try {
        lista.Items(1);
        ADD_FAILURE() << "índice 1 aceito";
    } catch (const EkxCobranca &erro) {
        EXPECT_EQ(erro.Mensagem(), u"Índice da lista fora dos limites (1)"_s);
    }
    EXPECT_THROW(lista.Items(-1), EkxCobranca);
    EXPECT_THROW(lista.Delete(1), EkxCobranca);
    // A refused call leaves ownership with the caller. The unique_ptr frees the title at the end,
    // and would free it twice had the list kept it.
    auto titulo = std::make_unique<TkxTitulo>();
    EXPECT_THROW(lista.SetItems(1, titulo.get()), EkxCobranca);
    // Index 2 is the first one refused, because inserting at Count(), here 1, appends.
    EXPECT_THROW(lista.Insert(2, titulo.get()), EkxCobranca);
    EXPECT_EQ(lista.Count(), 1);
}

} // namespace

#include "kxModeloTest.moc"
