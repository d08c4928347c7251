#pragma once

#include "LayoutImportacao.h"

namespace zorva::productimport {

// Fixed-width lines of at least 218 characters: a reduced bar code as box
// number, a five-digit product code, net and gross weight in grams and the
// two dates. Quantity, tares, series and document follow from the line or
// come from the detail window.
class Layout218 : public LayoutImportacao
{
public:
    static constexpr int kTamanhoMinimo = 218;

    Layout218(ConsultaImportacao &consulta, ContextoImportacao contexto);

    std::optional<QString> colunaLayout() const override;
    void verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const override;

protected:
    void testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) override;
    const Passo &passoCaixa() const override;
    const Campo &campoProduto() const override;
    ItemImportado montarItem(const CamposLinha &campos, int numero) override;

private:
    // The window's series and document texts, in UTF-8, as every item of
    // the run stores them.
    QByteArray m_serie;
    QByteArray m_documento;
};

} // namespace zorva::productimport
