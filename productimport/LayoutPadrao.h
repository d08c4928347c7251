#pragma once

#include "LayoutImportacao.h"

namespace zorva::productimport {

// The system's own fixed-width layout: lines of 191 to 447 characters;
// positions 333-376 carry optional pallet data, and a line of exactly 447
// characters adds slaughter data, checked against the supplier-integration
// registrations.
class LayoutPadrao : public LayoutImportacao
{
public:
    static constexpr int kTamanhoMinimo = 191;
    static constexpr int kTamanhoMaximo = 447;
    static constexpr int kTamanhoAbate = 447;

    // Where the supplier, species and age codes are registered, named in the
    // lookup findings so that the user knows where to go.
    static const char kCadastroFornecedorIntegracao[];
    static const char kModuloFornecedorIntegracao[];

    LayoutPadrao(ConsultaImportacao &consulta, ContextoImportacao contexto);

    std::optional<QString> colunaLayout() const override;
    void verificarEstrutura(const LinhaArquivo &linha, int numero, QList<Inconsistencia> &saida) const override;

    // Whether the part of the line at the position with the given length
    // (shorter or empty at the end of the line) is neither empty nor the zero
    // filler. Not trimmed: blanks count as informed.
    static bool CampoInformado(const CamposLinha &linha, int posicao, QLatin1String zeros, int tamanho);

protected:
    void testarConteudo(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) override;
    const Passo &passoCaixa() const override;
    const Campo &campoProduto() const override;
    ItemImportado montarItem(const CamposLinha &campos, int numero) override;

private:
    void testeTaras(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida) const;
    void consultasIntegracao(const CamposLinha &campos, int numero, QList<Inconsistencia> &saida);

    // The last values looked up in this run (none before the first): a
    // lookup runs only when its value changes from one line to the next.
    // Species and age are looked up for a supplier, so their memories hold
    // the tax number too.
    struct Memoria
    {
        std::optional<QByteArray> cnpj;
        QByteArray codigo;

        // Whether the values differ from the memory's, which then takes them.
        bool mudou(QByteArrayView novoCnpj, QByteArrayView novoCodigo = {});
    };
    Memoria m_fornecedor;
    Memoria m_especie;
    Memoria m_idade;
};

} // namespace zorva::productimport
