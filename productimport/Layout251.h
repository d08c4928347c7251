#pragma once

#include "LayoutImportacao.h"

namespace zorva::productimport {

// Fixed-width lines of exactly 251 characters once trimmed; no gross weight;
// the box number of up to 25 digits is used without its leading zeros.
class Layout251 : public LayoutImportacao
{
public:
    static constexpr int kTamanho = 251;

    Layout251(ConsultaImportacao &consulta, ContextoImportacao contexto);

    std::optional<QString> colunaLayout() const override;
    void verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const override;

    // The text without its leading "0" characters; a text of zeros only is
    // returned unchanged. Blanks are not removed.
    static QByteArrayView SemZerosEsquerda(QByteArrayView texto);

protected:
    void testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) override;
    QByteArrayView chaveCaixa(QByteArrayView caixaAparada) const override;
    const Passo &passoCaixa() const override;
    const Campo &campoProduto() const override;
    ItemImportado montarItem(const CamposLinha &campos, int numero) override;
};

} // namespace zorva::productimport
