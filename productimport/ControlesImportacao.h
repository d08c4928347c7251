#pragma once

#include <QString>

#include <optional>

namespace zorva::productimport {

// What the detail window's controls look like for an import's status and
// whether it has items (the table behind habilitaControles). Read-only edits
// take the button-face colour, editable ones the window colour.
struct ControlesSituacao {
    bool focaEmpresa;                // focus the company field (when it can take focus)
    bool empresaFornecedorEditaveis; // edtEmpresa, edtFornecedor
    bool buscasELayoutHabilitados;   // btnEmpresa, btnFornecedor, cmbPadraoLayout
    bool caminhoEditavel;            // edtCaminhoArquivo
    bool gravaHabilitado;            // B_Grava and the menu entry Grava1
    bool importarHabilitado;         // B_Importar
    const char *importarCaption;     // UTF-8
    const char *importarHint;        // UTF-8
    bool arquivosHabilitados;        // btnAdicionaArquivo, btnRemoveArquivo
    bool documentoSerieCorBotao;     // edtDocumento, edtSerie coloured as read-only
};

// The row of the table for a status letter; nothing for a letter outside
// P, D, I and C (the controls then stay as they are).
std::optional<ControlesSituacao> ControlesPara(QChar situacao, bool temItens);

// Captions of the import button: generate the load list, or undo it.
inline constexpr char kCaptionImportar[] = "&Importar";
inline constexpr char kCaptionDesfazImportacao[] = "&Desfaz Importação";

} // namespace zorva::productimport
