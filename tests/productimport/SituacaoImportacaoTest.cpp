// The import header's rules without a database: status letters, refusal
// texts, layout entries and the detail window's control table.
#include "ControlesImportacao.h"
#include "SituacaoImportacao.h"

#include <gtest/gtest.h>

using namespace zorva::productimport;

// A longer text is cut to its first letter, so "Divergente" counts as D. A null variant and a null
// text both give a null QChar.
TEST(SituacaoImportacao, FirstLetterOfStatus)
{
    EXPECT_EQ(SituacaoDe(QStringLiteral("P")), u'P');
    EXPECT_EQ(SituacaoDe(QStringLiteral("Divergente")), u'D');
    EXPECT_TRUE(SituacaoDe(QVariant()).isNull());
    EXPECT_TRUE(SituacaoDe(QString()).isNull());
    for (QChar s : {QChar(u'P'), QChar(u'D')})
        EXPECT_TRUE(PendenteOuDivergente(s));
    for (QChar s : {QChar(u'I'), QChar(u'C'), QChar()})
        EXPECT_FALSE(PendenteOuDivergente(s));
}

// Whole texts are compared, accents and quotes included. The operation picks the opening words;
// the ending from "poderá ser feita somente" on is the same in the three.
TEST(SituacaoImportacao, RefusalTextsAsTheUserReadsThem)
{
    EXPECT_EQ(MensagemSituacaoNaoPermitida(OperacaoCabecalho::Exclusao),
              QStringLiteral("ATENÇÃO! A Exclusão poderá ser feita somente para registros \"Pendentes\" e "
                             "\"Divergentes\". Por favor verifique."));
    EXPECT_EQ(MensagemSituacaoNaoPermitida(OperacaoCabecalho::Cancelamento),
              QStringLiteral("ATENÇÃO! O Cancelamento poderá ser feita somente para registros \"Pendentes\" e "
                             "\"Divergentes\". Por favor verifique."));
    EXPECT_EQ(MensagemSituacaoNaoPermitida(OperacaoCabecalho::RemocaoArquivos),
              QStringLiteral("ATENÇÃO! A remoção de arquivos poderá ser feita somente para registros "
                             "\"Pendentes\" e \"Divergentes\". Por favor verifique."));
}

TEST(SituacaoImportacao, ListColours)
{
    EXPECT_EQ(CorSituacao(u'P'), QColor(Qt::black));
    EXPECT_EQ(CorSituacao(u'C'), QColor(Qt::red));
    EXPECT_EQ(CorSituacao(u'I'), QColor(Qt::blue));
    EXPECT_EQ(CorSituacao(u'D'), QColor(128, 0, 128));
    EXPECT_FALSE(CorSituacao(u'X').isValid());
}

TEST(SituacaoImportacao, LayoutEntries)
{
    // The position is the mapping: index 2 gives "218" and "218" gives 2, so reordering the
    // entries changes what an index means.
    const QStringList layouts{"206", "CSV", "218", "251"};
    for (int i = 0; i < layouts.size(); ++i) {
        EXPECT_EQ(LayoutDoItem(i), layouts[i]);
        EXPECT_EQ(ItemDoLayout(layouts[i]), i);
    }
    EXPECT_TRUE(LayoutDoItem(-1).isEmpty());
    EXPECT_TRUE(LayoutDoItem(4).isEmpty());
    EXPECT_EQ(ItemDoLayout(QString()), 0); // a new row has none
    // Unknown text falls back to 0 like an empty one, so the way back is not exact: "XYZ" gives 0,
    // and 0 gives "206".
    EXPECT_EQ(ItemDoLayout(QStringLiteral("XYZ")), 0);
}

// status x has-items -> the detail window's controls.
TEST(ControlesImportacao, TableOfStatusAndItems)
{
    // The initialisers are positional and seven flags stand in a row, so two swapped values would
    // still compile.
    struct Caso {
        QChar situacao;
        bool temItens;
        bool foco, empresaEditavel, buscas, caminho, grava, importar;
        const char *caption;
        const char *hint;
        bool arquivos, corBotao;
    };
    const Caso casos[] = {
        {u'C', false, true, false, false, false, false, false, "&Importar", "Importar Produtos", false, false},
        {u'C', true, true, false, false, false, false, false, "&Importar", "Importar Produtos", false, false},
        {u'P', false, false, true, true, true, true, true, "&Importar", "Importar Produtos.", true, false},
        {u'P', true, false, false, false, true, true, true, "&Importar", "Importar Produtos.", true, false},
        {u'D', false, true, true, true, true, true, true, "&Importar", "Importar Produtos.", true, false},
        {u'D', true, true, false, false, true, true, true, "&Importar", "Importar Produtos.", true, false},
        {u'I', true, true, false, false, false, false, true, "&Desfaz Importação", "Desfazer Importação.", false, true},
        {u'I', false, true, false, false, false, false, true, "&Desfaz Importação", "Desfazer Importação.", false, true},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(QStringLiteral("%1 itens=%2").arg(caso.situacao).arg(caso.temItens).toStdString());
        const std::optional<ControlesSituacao> c = ControlesPara(caso.situacao, caso.temItens);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(c->focaEmpresa, caso.foco);
        EXPECT_EQ(c->empresaFornecedorEditaveis, caso.empresaEditavel);
        EXPECT_EQ(c->buscasELayoutHabilitados, caso.buscas);
        EXPECT_EQ(c->caminhoEditavel, caso.caminho);
        EXPECT_EQ(c->gravaHabilitado, caso.grava);
        EXPECT_EQ(c->importarHabilitado, caso.importar);
        // Converted to QString so that contents are compared; EXPECT_EQ on two char pointers would
        // compare addresses.
        EXPECT_EQ(QString::fromUtf8(c->importarCaption), QString::fromUtf8(caso.caption));
        EXPECT_EQ(QString::fromUtf8(c->importarHint), QString::fromUtf8(caso.hint));
        EXPECT_EQ(c->arquivosHabilitados, caso.arquivos);
        EXPECT_EQ(c->documentoSerieCorBotao, caso.corBotao);
    }
    // No controls are defined for an unknown or null letter, and the result is empty instead of a
    // default row.
    EXPECT_FALSE(ControlesPara(u'X', false).has_value());
    EXPECT_FALSE(ControlesPara(QChar(), true).has_value());
}
