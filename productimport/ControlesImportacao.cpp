#include "ControlesImportacao.h"

#include "SituacaoImportacao.h"

namespace zorva::productimport {

namespace {

// One row per status (and, for P and D, per whether the import has items).
struct Linha {
    QChar situacao;
    int temItens; // -1 any, 0 no items, 1 items
    ControlesSituacao controles;
};

// clang-format off
const Linha kTabela[] = {
    //                                 foco   emp/forn busca  caminho grava  import caption                   hint                      arquivos corBotao
    {situacao::Cancelado,  -1, {true,  false,   false, false,  false, false, kCaptionImportar,         "Importar Produtos",      false,   false}},
    {situacao::Pendente,    1, {false, false,   false, true,   true,  true,  kCaptionImportar,         "Importar Produtos.",     true,    false}},
    {situacao::Pendente,    0, {false, true,    true,  true,   true,  true,  kCaptionImportar,         "Importar Produtos.",     true,    false}},
    {situacao::Divergente,  1, {true,  false,   false, true,   true,  true,  kCaptionImportar,         "Importar Produtos.",     true,    false}},
    {situacao::Divergente,  0, {true,  true,    true,  true,   true,  true,  kCaptionImportar,         "Importar Produtos.",     true,    false}},
    {situacao::Importado,  -1, {true,  false,   false, false,  false, true,  kCaptionDesfazImportacao, "Desfazer Importação.",   false,   true}},
};
// clang-format on

} // namespace

std::optional<ControlesSituacao> ControlesPara(QChar situacao, bool temItens)
{
    for (const Linha &linha : kTabela)
        if (linha.situacao == situacao && (linha.temItens < 0 || linha.temItens == int(temItens)))
            return linha.controles;
    return std::nullopt;
}

} // namespace zorva::productimport
