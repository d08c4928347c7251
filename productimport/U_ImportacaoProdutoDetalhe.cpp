#include "U_ImportacaoProdutoDetalhe.h"

#include "CabecalhoImportacao.h"
#include "ControlesImportacao.h"
#include "DesfazImportacao.h"
#include "DialogoJanela.h"
#include "ErroImportacao.h"
#include "GeracaoConsistencia.h"
#include "ImpressaoItens.h"
#include "ImportacaoArquivo.h"
#include "RelatorioInconsistencia.h"
#include "RelatorioLeiaute.h"
#include "RemocaoArquivo.h"
#include "SituacaoImportacao.h"
#include "StatusDivergente.h"
#include "U_ImportacaoProduto.h"

#include <C_PesquisaGlobal5.h>
#include <U_Preview.h>
#include <core/JanelasCompartilhadas.h>
#include <core/U_ZORVA.h>

#include <data/DataError.h>
#include <data/Database.h>
#include <data/Query.h>
#include <grid/DBEdit.h>
#include <grid/DBText.h>
#include <grid/DataSource.h>
#include <grid/Grid.h>
#include <grid/TableView.h>
#include <report/DatasetRowSource.h>
#include <ui/ComboBox.h>
#include <ui/Dialogs.h>
#include <ui/Edit.h>
#include <ui/Keys.h>
#include <ui/Label.h>
#include <ui/MenuItem.h>
#include <ui/OpenDialog.h>
#include <ui/Panel.h>
#include <ui/ProgressBar.h>
#include <ui/SpeedButton.h>
#include <ui/Style.h>
#include <ui/WaitCursor.h>

#include <QFileInfo>

using namespace zorva;
using namespace zorva::productimport;

namespace {

// A code field of the header with the name it shows, the table that names
// it and the message for a code that it does not hold.
struct Cadastro {
    const char *campoCodigo;
    const char *campoNome;
    const char *tabela;
    const char *condicao;
    const char *naoLocalizado;
    const char *pesquisa; // the search dialog's SELECT
};

const Cadastro kEmpresa{
    "CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA", "ZORVA_FIS.EMPRESA", "PERMISSAO_EMPRESA(CODIGO_EMPRESA) = 1",
    "ATENÇÃO! Empresa não localizada. Por favor verifique.",
    "SELECT E.CODIGO_EMPRESA \"Código\", E.RAZAO_SOCIAL \"Razão Social\" FROM ZORVA_FIS.EMPRESA E "
    "WHERE PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1 ORDER BY E.RAZAO_SOCIAL"};

const Cadastro kFornecedor{
    "CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR", "ZORVA_MAT.FORNECEDOR", "",
    "ATENÇÃO! Fornecedor não localizado. Por favor verifique.",
    "SELECT F.CODIGO_FORNECEDOR \"Código\", F.RAZAO_SOCIAL \"Razão Social\" FROM ZORVA_MAT.FORNECEDOR F "
    "ORDER BY F.RAZAO_SOCIAL ASC"};

// The layouts whose items take "Documento" and "Série" from this window (a
// 218-position file's when it is added, a CSV import's at "Importar"), and
// what a save tells of them when the import has no file yet: they are not
// columns of the header, so they are typed again.
struct AvisoDocumentoSerie {
    int layout;
    const char *texto;
};
const AvisoDocumentoSerie kAvisosDocumentoSerie[] = {
    {1, "ATENÇÃO! Os campos \"Documento\" e \"Série\" não são gravados na importação: acompanham os itens quando "
        "ela for importada. Informe-os novamente antes de Importar."},
    {2, "ATENÇÃO! Os campos \"Documento\" e \"Série\" não são gravados na importação: acompanham os itens do "
        "próximo arquivo. Informe-os novamente antes de adicionar o arquivo."},
};
// Asked after that text when leaving would drop them.
const char kSairMesmoAssim[] = "Deseja sair mesmo assim?";

const char *textoDocumentoSerie(int layout)
{
    for (const AvisoDocumentoSerie &a : kAvisosDocumentoSerie)
        if (a.layout == layout)
            return a.texto;
    return nullptr;
}

// A stored number and a field's value name the same number (both empty
// included).
bool mesmoNumero(const QVariant &armazenado, const data::Field &campo)
{
    if (armazenado.isNull() || campo.isNull())
        return armazenado.isNull() && campo.isNull();
    return armazenado.toDouble() == campo.asFloat();
}

// The fields of the item grid shown with three decimals and thousands.
const char *const kCamposPeso[] = {"QUANTIDADE", "PESO_BRUTO", "PESO_LIQUIDO", "TARA_INTERNA", "TARA_EXTERNA", "TARA_TOTAL"};

bool editando(const data::Dataset *ds)
{
    return ds && (ds->state() == data::DatasetState::Edit || ds->state() == data::DatasetState::Insert);
}

// Writes a field of the header row, putting it into editing when needed;
// a value that is already there is left alone (the row stays unchanged).
void gravaCampo(data::Dataset &linha, const char *campo, const QVariant &valor)
{
    data::Field &f = linha.fieldByName(QLatin1String(campo));
    if (f.value() == valor && f.isNull() == valor.isNull())
        return;
    if (!editando(&linha))
        linha.edit();
    f.setValue(valor);
}

// The user's text of a failure.
QString mensagemDe(const std::exception &e)
{
    if (const auto *importacao = dynamic_cast<const ErroImportacao *>(&e))
        return importacao->mensagem();
    if (const auto *dados = dynamic_cast<const data::DataError *>(&e))
        return dados->message();
    return QString::fromUtf8(e.what());
}

QColor cor(const char *nome)
{
    return ui::colorFromValue(QJsonValue(QLatin1String(nome)));
}

// The shared search dialog over a SELECT of code and name (search by the
// name, "Contendo"): the chosen code, or Null. The dialog keeps the text of
// its previous use; `textoVazio` clears it, so that its rows are all listed
// and Enter lists them all again.
QVariant pesquisa(const QString &sql, bool textoVazio = false)
{
    if (!F_PesquisaGlobal5)
        throw data::DataError(QStringLiteral("A janela de pesquisa não está disponível"));
    if (textoVazio)
        F_PesquisaGlobal5->Word_Search->clear();
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
}

} // namespace

const ui::OwnerClass &TF_ImportacaoProdutoDetalhe::staticClass()
{
    using T = TF_ImportacaoProdutoDetalhe;
    static const ui::OwnerClass cls =
        ui::OwnerClass::define<T>("TF_ImportacaoProdutoDetalhe", &TF_DetailGrid5::staticClass())
            .handler("FormCreate", &T::FormCreate)
            .handler("FormShow", &T::FormShow)
            .handler("B_NovoClick", &T::B_NovoClick)
            .handler("B_GravaClick", &T::B_GravaClick)
            .handler("FormClose", &T::FormClose)
            .handler("btnEmpresaClick", &T::btnEmpresaClick)
            .handler("edtEmpresaExit", &T::edtEmpresaExit)
            .handler("edtEmpresaKeyDown", &T::edtEmpresaKeyDown)
            .handler("btnFornecedorClick", &T::btnFornecedorClick)
            .handler("edtFornecedorExit", &T::edtFornecedorExit)
            .handler("edtFornecedorKeyDown", &T::edtFornecedorKeyDown)
            .handler("cmbPadraoLayoutExit", &T::cmbPadraoLayoutExit)
            .handler("cmbPadraoLayoutPropertiesChange", &T::cmbPadraoLayoutPropertiesChange)
            .handler("B_ImportarClick", &T::B_ImportarClick)
            .handler("btnAdicionaArquivoClick", &T::btnAdicionaArquivoClick)
            .handler("btnRemoveArquivoClick", &T::btnRemoveArquivoClick)
            .handler("edtCaminhoArquivoKeyDown", &T::edtCaminhoArquivoKeyDown)
            .handler("B_InconsistenciaClick", &T::B_InconsistenciaClick)
            .handler("B_LayoutClick", &T::B_LayoutClick)
            .handler("btnImprimirClick", &T::btnImprimirClick)
            .handler("Q_ItensImportadosAfterOpen", &T::Q_ItensImportadosAfterOpen)
            .field("B_Layout", &T::B_Layout)
            .field("B_Inconsistencia", &T::B_Inconsistencia)
            .field("B_Importar", &T::B_Importar)
            .field("btnImprimir", &T::btnImprimir)
            .field("pnlDados", &T::pnlDados)
            .field("edtEmpresa", &T::edtEmpresa)
            .field("btnEmpresa", &T::btnEmpresa)
            .field("txtEmpresa", &T::txtEmpresa)
            .field("cmbPadraoLayout", &T::cmbPadraoLayout)
            .field("edtFornecedor", &T::edtFornecedor)
            .field("btnFornecedor", &T::btnFornecedor)
            .field("txtFornecedor", &T::txtFornecedor)
            .field("edtCaminhoArquivo", &T::edtCaminhoArquivo)
            .field("btnAdicionaArquivo", &T::btnAdicionaArquivo)
            .field("btnRemoveArquivo", &T::btnRemoveArquivo)
            .field("edtDocumento", &T::edtDocumento)
            .field("edtSerie", &T::edtSerie)
            .field("pnlProcessoImportacao", &T::pnlProcessoImportacao)
            .field("lblStatusImportacao", &T::lblStatusImportacao)
            .field("ProgressBar", &T::ProgressBar)
            .field("cxGridItens", &T::cxGridItens)
            .field("cxGridItensDBTableView", &T::cxGridItensDBTableView)
            .field("Q_ItensImportados", &T::Q_ItensImportados)
            .field("DS_ItensImportados", &T::DS_ItensImportados)
            .field("opdCaminhoDocumento", &T::opdCaminhoDocumento);
    return cls;
}

TF_ImportacaoProdutoDetalhe::TF_ImportacaoProdutoDetalhe(QWidget *owner) : TF_DetailGrid5(owner) {}

void TF_ImportacaoProdutoDetalhe::vinculaLista(TF_ImportacaoProduto &lista)
{
    for (QObject *componente : components()) {
        if (auto *edit = dynamic_cast<grid::DBEdit *>(componente))
            edit->link().setDataSource(lista.DS_MainTable);
        else if (auto *texto = dynamic_cast<grid::DBText *>(componente))
            texto->link().setDataSource(lista.DS_MainTable);
    }
}

void TF_ImportacaoProdutoDetalhe::FormCreate(QObject *Sender)
{
    TF_DetailGrid5::FormCreate(Sender);
    cxGridItensDBTableView->setStyleSheetName(QStringLiteral("Default"));
    OnCommit = [this](int operacao) {
        if (operacao != 0)
            return;
        ++m_gravacoes;
        if (!m_importacoesGravadas.contains(chaveAtual()))
            m_importacoesGravadas.append(chaveAtual());
    };
}

void TF_ImportacaoProdutoDetalhe::FormShow(QObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    if (ui::Control::canFocus(edtEmpresa))
        edtEmpresa->setFocus();
    // The file run enables it when a file had findings.
    B_Inconsistencia->setEnabled(false);
    reabreItens();
    m_inconsistencias.clear();
    cmbPadraoLayout->setItemIndex(ItemDoLayout(MainTable->fieldByName(QStringLiteral("LAYOUT")).asString()));
    habilitaControles(statusAtual());
    // The progress of an earlier import's run is not this one's: the panel
    // shows again with this import's first run.
    limpaProgresso();
    pnlProcessoImportacao->setVisible(false);
}

void TF_ImportacaoProdutoDetalhe::limpaProgresso()
{
    lblStatusImportacao->setCaption(QString());
    ProgressBar->setValue(ProgressBar->minimum());
}

void TF_ImportacaoProdutoDetalhe::B_NovoClick(QObject *Sender)
{
    // Its save leaves this record for a new one.
    if (!deixaDocumentoSerie(SaidaRegistro::Gravando))
        return;
    avisaDocumentoSerieApos([&] {
        TF_DetailGrid5::B_NovoClick(Sender);
        return true;
    });
    reabreItens();
    cmbPadraoLayout->setItemIndex(0);
    habilitaControles(situacao::Pendente);
    gravaCampo(*MainTable, "NUMERO_DOCUMENTO", QVariant());
    gravaCampo(*MainTable, "SERIE", QVariant());
}

void TF_ImportacaoProdutoDetalhe::B_GravaClick(QObject *Sender)
{
    // The header's update is conditional on the status and load list it
    // read: a save after another session's generation, undo or cancel
    // fails rather than undo that work, and the window shows the import as
    // it is stored now. Its save closes the window.
    if (!deixaDocumentoSerie(SaidaRegistro::Gravando))
        return;
    avisaDocumentoSerieApos([&] {
        try {
            TF_DetailGrid5::B_GravaClick(Sender);
        } catch (const data::StaleRecordError &) {
            recarregaCabecalho();
            throw;
        }
        return true;
    });
}

void TF_ImportacaoProdutoDetalhe::FormClose(QObject *Sender, ui::CloseAction &Action)
{
    if (!deixaDocumentoSerie(SaidaRegistro::Fechando)) {
        Action = ui::CloseAction::None;
        return;
    }
    // Leaving with unsaved data asks whether to save it; a save that fails
    // keeps the window open.
    avisaDocumentoSerieApos([&] {
        TF_DetailGrid5::FormClose(Sender, Action);
        return Action != ui::CloseAction::None;
    });
}

void TF_ImportacaoProdutoDetalhe::avisaDocumentoSerieApos(const std::function<bool()> &comando)
{
    const char *aviso = avisoDocumentoSerie();
    const int gravacoes = m_gravacoes;
    if (comando() && aviso && m_gravacoes != gravacoes)
        ui::MessageDlg(QString::fromUtf8(aviso), ui::MsgType::Warning, ui::Buttons::Ok);
}

bool TF_ImportacaoProdutoDetalhe::documentoSerieDigitados() const
{
    return !edtDocumento->text().trimmed().isEmpty() || !edtSerie->text().trimmed().isEmpty();
}

bool TF_ImportacaoProdutoDetalhe::temItens() const
{
    return Q_ItensImportados->isActive() && !Q_ItensImportados->isEmpty();
}

const char *TF_ImportacaoProdutoDetalhe::avisoDocumentoSerie() const
{
    if (!documentoSerieDigitados() || temItens())
        return nullptr;
    return textoDocumentoSerie(indiceLayout());
}

bool TF_ImportacaoProdutoDetalhe::deixaDocumentoSerie(SaidaRegistro saida)
{
    // Typed "Documento" and "Série" that leaving would drop are asked about
    // first; No keeps the user here with them. Yes leaves them, as stored.
    if (!documentoSerieSePerdem(saida))
        return true;
    const QString pergunta = QString::fromUtf8(textoDocumentoSerie(indiceLayout())) + QLatin1Char('\r')
        + QString::fromUtf8(kSairMesmoAssim);
    if (ui::MessageDlg(pergunta, ui::MsgType::Confirmation, ui::Buttons::YesNo) != ui::mrYes)
        return false;
    for (grid::DBEdit *edit : {edtDocumento, edtSerie})
        edit->undoPendingEdit();
    for (const char *campo : {"NUMERO_DOCUMENTO", "SERIE"})
        gravaCampo(*MainTable, campo, MainTable->fieldByName(QLatin1String(campo)).oldValue());
    return true;
}

bool TF_ImportacaoProdutoDetalhe::documentoSerieSePerdem(SaidaRegistro saida)
{
    // Only a record being edited: once saved, a record is left by the save
    // that asked here first.
    if (!MainTable || !editando(MainTable) || !textoDocumentoSerie(indiceLayout()) || !documentoSerieDigitados())
        return false;
    // Before the first file a save tells what the header does not keep
    // (avisaDocumentoSerieApos).
    if (saida == SaidaRegistro::Gravando && !temItens())
        return false;
    // What the user typed, in the fields, as the question about unsaved
    // data sees it.
    bool recusado = false;
    try {
        storePendingEdits();
    } catch (const data::DataError &) {
        recusado = true;
    }
    if (!temItens()) {
        // Before the first file the question about unsaved data asks about
        // them when it comes (its Yes then says what the header does not
        // keep).
        const bool inserindo = MainTable->state() == data::DatasetState::Insert;
        const bool perguntaDados = !(inserindo ? NO_Insert : NO_Update)
            && (recusado || (MainTable->cachedUpdates() && (MainTable->updatesPending() || RegistroAlterado(MainTable))));
        return !perguntaDados;
    }
    if (recusado)
        return true;
    // With files they reach the items at "Importar" (a 218-position file's
    // also when it is added): kept when the items hold them already.
    const data::Field &documento = MainTable->fieldByName(QStringLiteral("NUMERO_DOCUMENTO"));
    const data::Field &serie = MainTable->fieldByName(QStringLiteral("SERIE"));
    const int colunaDocumento = Q_ItensImportados->fieldByName(QStringLiteral("NUMERO_DOCUMENTO")).index();
    const int colunaSerie = Q_ItensImportados->fieldByName(QStringLiteral("SERIE")).index();
    for (int row = 0; row < Q_ItensImportados->recordCount(); ++row) {
        if (mesmoNumero(Q_ItensImportados->valueAt(row, colunaDocumento), documento)
            && mesmoNumero(Q_ItensImportados->valueAt(row, colunaSerie), serie))
            return false;
    }
    return true;
}

void TF_ImportacaoProdutoDetalhe::gravaCabecalho()
{
    // The field being typed in is checked first, as "Grava" does.
    ExecutaOnExit();
    try {
        Grava();
    } catch (const data::StaleRecordError &) {
        recarregaCabecalho();
        throw;
    }
}

void TF_ImportacaoProdutoDetalhe::recarregaCabecalho()
{
    const CabecalhoImportacao armazenado = CabecalhoImportacao::ler(*MainTable->database(), chaveAtual());
    // The layout box first: the list writes its item into LAYOUT when the
    // row is posted.
    if (armazenado.encontrado)
        cmbPadraoLayout->setItemIndex(ItemDoLayout(armazenado.layout));
    armazenado.recarregarNaLinha(*MainTable);
    reabreItens();
    if (MainTable->isActive() && !MainTable->isEmpty())
        MainTable->edit();
    habilitaControles(statusAtual());
}

QChar TF_ImportacaoProdutoDetalhe::statusAtual() const
{
    return SituacaoDe(MainTable->fieldByName(QStringLiteral("STATUS")).value());
}

qlonglong TF_ImportacaoProdutoDetalhe::chaveAtual() const
{
    return MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger();
}

int TF_ImportacaoProdutoDetalhe::indiceLayout() const
{
    return cmbPadraoLayout->itemIndex();
}

void TF_ImportacaoProdutoDetalhe::reabreItens()
{
    Q_ItensImportados->close();
    Q_ItensImportados->paramByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).setAsInteger(chaveAtual());
    Q_ItensImportados->open();
}

void TF_ImportacaoProdutoDetalhe::Q_ItensImportadosAfterOpen(data::Dataset &DataSet)
{
    for (const char *campo : kCamposPeso)
        if (data::Field *f = DataSet.findField(QLatin1String(campo)))
            f->setDisplayFormat(QStringLiteral("#,##0.000"));
}

void TF_ImportacaoProdutoDetalhe::HabilitaDocumentoSerie(bool editavel)
{
    for (grid::DBEdit *edit : {edtDocumento, edtSerie}) {
        edit->setReadOnly(!editavel);
        ui::setFontColor(edit, editavel ? QColor(Qt::black) : QColor(Qt::red));
        ui::setControlColor(edit, cor(editavel ? "clWindow" : "clMenu"));
    }
}

void TF_ImportacaoProdutoDetalhe::habilitaControles(QChar status)
{
    edtCaminhoArquivo->clear();
    HabilitaDocumentoSerie(cmbPadraoLayout->itemIndex() != 0);
    const std::optional<ControlesSituacao> c = ControlesPara(status, temItens());
    if (!c)
        return;
    if (c->focaEmpresa && ui::Control::canFocus(edtEmpresa))
        edtEmpresa->setFocus();
    auto somenteLeitura = [](QLineEdit *edit, bool editavel) {
        edit->setReadOnly(!editavel);
        ui::setControlColor(edit, cor(editavel ? "clWindow" : "clBtnFace"));
    };
    somenteLeitura(edtEmpresa, c->empresaFornecedorEditaveis);
    somenteLeitura(edtFornecedor, c->empresaFornecedorEditaveis);
    somenteLeitura(edtCaminhoArquivo, c->caminhoEditavel);
    btnEmpresa->setEnabled(c->buscasELayoutHabilitados);
    btnFornecedor->setEnabled(c->buscasELayoutHabilitados);
    cmbPadraoLayout->setEnabled(c->buscasELayoutHabilitados);
    B_Grava->setEnabled(c->gravaHabilitado);
    Grava1->setEnabled(c->gravaHabilitado);
    B_Importar->setEnabled(c->importarHabilitado);
    B_Importar->setCaption(QString::fromUtf8(c->importarCaption));
    B_Importar->setHint(QString::fromUtf8(c->importarHint));
    btnAdicionaArquivo->setEnabled(c->arquivosHabilitados);
    btnRemoveArquivo->setEnabled(c->arquivosHabilitados);
    if (c->documentoSerieCorBotao) {
        ui::setControlColor(edtDocumento, cor("clBtnFace"));
        ui::setControlColor(edtSerie, cor("clBtnFace"));
    }
}

// Company and supplier ------------------------------------------------------

namespace {

// Code and name as stored (both empty on a new record).
void restauraArmazenado(data::Dataset &linha, const Cadastro &cadastro)
{
    for (const char *campo : {cadastro.campoCodigo, cadastro.campoNome})
        gravaCampo(linha, campo, linha.fieldByName(QLatin1String(campo)).oldValue());
}

// The exit check of a code field: an empty or 0 code empties it and its
// name; a known code shows its name; an unknown one is reported and the
// field gets the focus back, keeping what was typed, until Esc brings back
// what is stored (without a second report). The step that ran the check
// then ends quietly: a save runs it first (ExecutaOnExit), and no table
// holds a key to the companies or the suppliers, so the check is all that
// keeps such a code from being stored.
void verificaCodigo(data::Dataset &linha, const Cadastro &cadastro, grid::DBEdit *edit)
{
    const data::Field &codigo = linha.fieldByName(QLatin1String(cadastro.campoCodigo));
    if (codigo.isNull() || codigo.asFloat() == 0) {
        gravaCampo(linha, cadastro.campoCodigo, QVariant());
        gravaCampo(linha, cadastro.campoNome, QVariant());
        return;
    }
    const QVariant nome = BuscaCampo(QLatin1String(cadastro.tabela), QStringLiteral("RAZAO_SOCIAL"),
                                     QLatin1String(cadastro.campoCodigo), QLatin1String(cadastro.condicao),
                                     codigo.value());
    if (!nome.isNull()) {
        gravaCampo(linha, cadastro.campoNome, nome);
        return;
    }
    ui::MessageDlg(QString::fromUtf8(cadastro.naoLocalizado), ui::MsgType::Error, ui::Buttons::Ok);
    if (ui::Control::canFocus(edit))
        edit->setFocus();
    edit->setRefused([&linha, &cadastro] { restauraArmazenado(linha, cadastro); });
    ui::Abort();
}

// The search button of a code field (only while it is enabled): the chosen
// code goes into the field, then the field's exit check runs.
void pesquisaCadastro(data::Dataset &linha, const Cadastro &cadastro, ui::SpeedButton *botao,
                      grid::DBEdit *edit)
{
    if (!botao->isEnabled())
        return;
    edit->setFocus();
    const QVariant codigo = pesquisa(QString::fromUtf8(cadastro.pesquisa));
    if (codigo.isNull())
        return;
    gravaCampo(linha, cadastro.campoCodigo, codigo.toLongLong());
    verificaCodigo(linha, cadastro, edit);
}

} // namespace

void TF_ImportacaoProdutoDetalhe::btnEmpresaClick(QObject *)
{
    pesquisaCadastro(*MainTable, kEmpresa, btnEmpresa, edtEmpresa);
}

void TF_ImportacaoProdutoDetalhe::edtEmpresaExit(QObject *)
{
    verificaCodigo(*MainTable, kEmpresa, edtEmpresa);
}

void TF_ImportacaoProdutoDetalhe::edtEmpresaKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_F3)
        btnEmpresa->click();
}

void TF_ImportacaoProdutoDetalhe::btnFornecedorClick(QObject *)
{
    pesquisaCadastro(*MainTable, kFornecedor, btnFornecedor, edtFornecedor);
}

void TF_ImportacaoProdutoDetalhe::edtFornecedorExit(QObject *)
{
    verificaCodigo(*MainTable, kFornecedor, edtFornecedor);
}

void TF_ImportacaoProdutoDetalhe::edtFornecedorKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == ui::VK_F3)
        btnFornecedor->click();
}

void TF_ImportacaoProdutoDetalhe::edtCaminhoArquivoKeyDown(QObject *, int &Key, Qt::KeyboardModifiers Shift)
{
    // The keys of "+" and "-", which take no focus: F3 adds the file typed
    // in the box (or picks one), Ctrl+Delete removes a stored one.
    if (Key == ui::VK_F3 && Shift == Qt::NoModifier) {
        Key = 0;
        btnAdicionaArquivo->click();
    } else if (Key == ui::VK_DELETE && Shift == Qt::ControlModifier) {
        Key = 0;
        btnRemoveArquivo->click();
    }
}

void TF_ImportacaoProdutoDetalhe::cmbPadraoLayoutExit(QObject *)
{
    HabilitaDocumentoSerie(cmbPadraoLayout->itemIndex() != 0);
}

void TF_ImportacaoProdutoDetalhe::cmbPadraoLayoutPropertiesChange(QObject *Sender)
{
    cmbPadraoLayoutExit(Sender);
}

// Commands ------------------------------------------------------------------

void TF_ImportacaoProdutoDetalhe::B_ImportarClick(QObject *)
{
    if (!B_Importar->isEnabled())
        return;
    if (Q_ItensImportados->isEmpty()) {
        ui::MessageDlg(QStringLiteral("Não Existem itens a serem importados!"), ui::MsgType::Error, ui::Buttons::Ok);
        return;
    }
    DialogoJanela dialogo;
    ResultadoOperacao resultado;
    const bool desfaz = B_Importar->caption() != QLatin1String(kCaptionImportar);
    {
        // A load list of thousands of items takes seconds: the window is
        // drawn as it stands and shows the hourglass (over the command's own
        // messages too) until the command ends.
        repaint();
        ui::WaitCursor ampulheta;
        resultado = desfaz
            ? DesfazImportacao(dialogo).executar(chaveAtual())
            : GeracaoConsistencia(dialogo).executar({chaveAtual(), indiceLayout(), edtDocumento->text(), edtSerie->text()});
    }
    // The row shows what the database holds, whatever the outcome (when it
    // could be read back).
    if (resultado.cabecalhoLido)
        resultado.cabecalho.aplicarNaLinha(*MainTable);
    // The last file run's "concluded" no longer describes an import taken
    // back to pending.
    if (desfaz && resultado.concluida())
        limpaProgresso();
    reabreItens();
    habilitaControles(statusAtual());
}

void TF_ImportacaoProdutoDetalhe::btnAdicionaArquivoClick(QObject *)
{
    if (!btnAdicionaArquivo->isEnabled())
        return;
    try {
        // The import is stored before its first file.
        if (editando(MainTable))
            gravaCabecalho();
        const QString caminho = edtCaminhoArquivo->text().trimmed();
        const QString pergunta = QStringLiteral("Deseja importar o arquivo?");
        if (!caminho.isEmpty()) {
            if (!QFileInfo::exists(caminho))
                throw ErroImportacao(QStringLiteral("Arquivo informado não localizado. Por favor verifique."));
            if (ui::MessageDlg(pergunta, ui::MsgType::Confirmation, ui::Buttons::YesNo) == ui::IDYES)
                importaArquivo(caminho);
        } else if (opdCaminhoDocumento->Execute()) {
            edtCaminhoArquivo->setText(opdCaminhoDocumento->fileName);
            if (QFileInfo::exists(opdCaminhoDocumento->fileName)
                && ui::MessageDlg(pergunta, ui::MsgType::Confirmation, ui::Buttons::YesNo) == ui::IDYES)
                importaArquivo(opdCaminhoDocumento->fileName);
        }
    } catch (const data::SilentAbort &) {
        throw;
    } catch (const std::exception &e) {
        ui::MessageDlg(QStringLiteral("Falha ao importar o arquivo.\r") + mensagemDe(e), ui::MsgType::Error,
                       ui::Buttons::Ok);
        edtCaminhoArquivo->clear();
    }
    if (!editando(MainTable))
        MainTable->edit();
    habilitaControles(statusAtual());
}

void TF_ImportacaoProdutoDetalhe::importaArquivo(const QString &caminho)
{
    m_inconsistencias.clear();
    ProgressBar->setValue(ProgressBar->minimum());
    pnlProcessoImportacao->setVisible(true);
    ImportacaoArquivo importacao(*MainTable->database(), this);
    const DestinoArquivo destino{chaveAtual(), MainTable->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value(),
                                 MainTable->fieldByName(QStringLiteral("CODIGO_FORNECEDOR")).value()};
    ResultadoImportacao resultado;
    {
        // The run's own message box shows under the hourglass too.
        ui::WaitCursor ampulheta;
        resultado = importacao.importarArquivo(destino, caminho, indiceLayout(), edtSerie->text(), edtDocumento->text());
    }
    m_inconsistencias = importacao.inconsistencias();
    if (resultado.inconsistenciasListadas)
        B_Inconsistencia->setEnabled(true);
    if (resultado.selecionarCaminho)
        edtCaminhoArquivo->selectAll();
    data::Database &db = *MainTable->database();
    if (resultado.statusDivergente()) {
        // The run was rolled back; the import is stored as divergent (unless
        // another session changed its status meanwhile), the row shows it,
        // then the findings are shown.
        if (!gravarStatusDivergente(db, chaveAtual(), resultado.statusLido))
            ui::MessageDlg(MensagemAlteradaPorOutroUsuario(), ui::MsgType::Warning, ui::Buttons::Ok);
    }
    if (resultado.desfecho != ResultadoImportacao::Desfecho::SemLayout) {
        const CabecalhoImportacao armazenado = CabecalhoImportacao::ler(db, chaveAtual());
        if (armazenado.encontrado)
            armazenado.aplicarNaLinha(*MainTable);
    }
    if (resultado.statusDivergente())
        B_Inconsistencia->click();
    reabreItens();
}

void TF_ImportacaoProdutoDetalhe::btnRemoveArquivoClick(QObject *)
{
    if (!btnRemoveArquivo->isEnabled())
        return;
    edtCaminhoArquivo->setFocus();
    const qlonglong id = chaveAtual();
    // The import's files, whatever the last search looked for.
    const QVariant arquivo = pesquisa(RemocaoArquivo::textoEscolhaArquivo(id), true);
    if (!arquivo.isNull()) {
        DialogoJanela dialogo;
        const RemocaoArquivo::Desfecho desfecho = RemocaoArquivo(dialogo).executar(
            id, arquivo.toLongLong(), [this](const QString &nome) { edtCaminhoArquivo->setText(nome); });
        if (desfecho == RemocaoArquivo::Desfecho::Removido || desfecho == RemocaoArquivo::Desfecho::JaRemovido) {
            reabreItens();
            // The last file run's "concluded" no longer describes an import
            // whose files are all gone.
            if (Q_ItensImportados->isEmpty())
                limpaProgresso();
        }
    }
    edtCaminhoArquivo->clear();
    habilitaControles(statusAtual());
}

// Reports -------------------------------------------------------------------

void TF_ImportacaoProdutoDetalhe::mostraPaginas(report::PreparedReport paginas, const QString &titulo)
{
    ui::FormPtr<TF_Preview> preview(ui::Form::create<TF_Preview>(this));
    preview->Execute(std::move(paginas), titulo);
}

void TF_ImportacaoProdutoDetalhe::B_InconsistenciaClick(QObject *)
{
    if (!B_Inconsistencia->isEnabled())
        return;
    const std::unique_ptr<report::VectorRowSource> linhas = RelatorioInconsistencia::linhas(m_inconsistencias);
    RelatorioInconsistencia relatorio(*linhas);
    ui::FormPtr<TF_Preview> preview(ui::Form::create<TF_Preview>(this));
    preview->Execute(relatorio.relatorio());
}

void TF_ImportacaoProdutoDetalhe::B_LayoutClick(QObject *)
{
    if (std::optional<report::PreparedReport> paginas = RelatorioLeiaute::preparar(indiceLayout()))
        mostraPaginas(std::move(*paginas), cmbPadraoLayout->text());
}

void TF_ImportacaoProdutoDetalhe::btnImprimirClick(QObject *)
{
    report::DatasetRowSource itens(*Q_ItensImportados);
    auto codigoENome = [this](const char *codigo, const char *nome) {
        return MainTable->fieldByName(QLatin1String(codigo)).asString() + QStringLiteral(" - ")
            + MainTable->fieldByName(QLatin1String(nome)).asString();
    };
    const IdentificacaoImportacao importacao{
        MainTable->fieldByName(QStringLiteral("ID_IMPORTACAO_PRODUTO")).asInteger(),
        codigoENome("CODIGO_FORNECEDOR", "RAZAO_SOCIAL_FORNECEDOR"),
        codigoENome("CODIGO_EMPRESA", "RAZAO_SOCIAL_EMPRESA")};
    mostraPaginas(ImpressaoItens::preparar(itens, importacao), caption());
}

// Progress of the file run --------------------------------------------------

void TF_ImportacaoProdutoDetalhe::status(const QString &texto)
{
    lblStatusImportacao->setCaption(texto);
    lblStatusImportacao->repaint();
}

void TF_ImportacaoProdutoDetalhe::progresso(int valor, int maximo)
{
    ProgressBar->setMaximum(maximo);
    ProgressBar->setValue(valor);
}

void TF_ImportacaoProdutoDetalhe::erro(const QString &mensagem)
{
    DialogoJanela().erro(mensagem);
}
