/*
 * Declares the enumerations inside one namespace that carries Qt metadata, registers each with
 * Q_ENUM_NS, then lifts it to global scope with a pair of using declarations: one for the type,
 * one for its enumerators (using enum needs C++20). Because the enumerators all meet in the same
 * global scope, no two enumerations may share an identifier. None has an initializer, so position
 * alone fixes each ordinal, counted from 0; a new value belongs at the end of its list.
 */
#pragma once
// Enumerations of the collection model. Their ordinal values are part of the
// interface, and stored definitions and callers set them by identifier: the
// property system reads and writes them as their identifiers (an ordinal is
// still accepted). The names stand at global scope, as callers use them.

#include <QObject>

namespace kxEnumeracoes {
// Gives the namespace its own meta-object, which Q_ENUM_NS needs because there is no QObject class
// here to hold the enumerations; moc must process this header.
Q_NAMESPACE

enum TTipoInscricao : quint8 { tiPessoaFisica, tiPessoaJuridica, tiOutro };
Q_ENUM_NS(TTipoInscricao)
enum TAceiteDocumento : quint8 { adSim, adNao };
// The yes value comes first here and in the next two enumerations, so adSim, aSim and tSim are 0
// and the no values are 1: a conversion to bool reads the opposite of the name.
Q_ENUM_NS(TAceiteDocumento)
enum TImprimeComprovanteEntrega : quint8 { aSim, aNao };
Q_ENUM_NS(TImprimeComprovanteEntrega)
enum TImprimeFichaRegistro : quint8 { tSim, tNao };
Q_ENUM_NS(TImprimeFichaRegistro)
enum TEmissaoBoleto : quint8 { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
Q_ENUM_NS(TEmissaoBoleto)
enum TLayoutArquivo : quint8 { laCNAB240, laCNAB400, laOutro };
// Zero is laCNAB240, while a new TkxCobranca starts at laCNAB400, ordinal 1; a zeroed value is
// therefore not the default layout.
Q_ENUM_NS(TLayoutArquivo)
enum TTipoMovimento : quint8 { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };
Q_ENUM_NS(TTipoMovimento)

enum TEspecieDocumento : quint8 {
    edAluguel,
    edApoliceSeguro,
    edCheque,
    edContrato,
    edContribuicaoConfederativa,
    edCosseguros,
    edDividaAtivaEstado,
    edDividaAtivaMunicipio,
    edDividaAtivaUniao,
    edDuplicataMercantil,
    edDuplicataMercantialIndicacao,
    edDuplicataRural,
    edDuplicataServico,
    edDuplicataServicoIndicacao,
    edFatura,
    edLetraCambio,
    edMensalidadeEscolar,
    edNotaCreditoComercial,
    edNotaCreditoExportacao,
    edNotaCreditoIndustrial,
    edNotaCreditoRural,
    edNotaDebito,
    edNotaPromissoria,
    edNotaPromissoriaRural,
    edNotaSeguro,
    // Ordinal 25, not the last one: the list runs on to edWarrant at 30, so this value cannot
    // serve as an upper bound.
    edOutros,
    edParcelaConsorcio,
    edRecibo,
    edTriplicataMercantil,
    edTriplicataServico,
    edWarrant,
};
Q_ENUM_NS(TEspecieDocumento)

// Remittance commands (0 to 13), then the occurrences a return file reports (14 to 70).
enum TTipoOcorrencia : quint8 {
    toRemessaRegistrar,
    toRemessaBaixar,
    toRemessaDebitarEmConta,
    toRemessaConcederAbatimento,
    toRemessaCancelarAbatimento,
    toRemessaConcederDesconto,
    toRemessaCancelarDesconto,
    toRemessaAlterarVencimento,
    toRemessaProtestar,
    toRemessaCancelarInstrucaoProtesto,
    toRemessaDispensarJuros,
    toRemessaAlterarNomeEnderecoSacado,
    toRemessaAlterarNumeroControle,
    toRemessaOutrasOcorrencias,
    // Ordinal 14, the first return occurrence: a command inserted above it would shift this
    // boundary and every ordinal after it.
    toRetornoRegistroConfirmado,
    toRetornoRegistroRecusado,
    toRetornoComandoRecusado,
    toRetornoLiquidado,
    toRetornoLiquidadoEmCartorio,
    toRetornoLiquidadoParcialmente,
    toRetornoLiquidadoSaldoRestante,
    toRetornoLiquidadoSemRegistro,
    toRetornoLiquidadoPorConta,
    toRetornoBaixaSolicitada,
    toRetornoBaixado,
    toRetornoBaixadoPorDevolucao,
    toRetornoBaixadoFrancoPagamento,
    toRetornoBaixaPorProtesto,
    // Ordinal 28, and the next value is not its outcome. Most other receipt values are followed
    // directly by theirs, such as 31 and 32 for granting a rebate, so adding 1 to a receipt value
    // is no general rule.
    toRetornoRecebimentoInstrucaoBaixar,
    toRetornoBaixaOuLiquidacaoEstornada,
    toRetornoTituloEmSer,
    toRetornoRecebimentoInstrucaoConcederAbatimento,
    toRetornoAbatimentoConcedido,
    toRetornoRecebimentoInstrucaoCancelarAbatimento,
    toRetornoAbatimentoCancelado,
    toRetornoRecebimentoInstrucaoConcederDesconto,
    toRetornoDescontoConcedido,
    toRetornoRecebimentoInstrucaoCancelarDesconto,
    toRetornoDescontoCancelado,
    toRetornoRecebimentoInstrucaoAlterarDados,
    toRetornoDadosAlterados,
    toRetornoRecebimentoInstrucaoAlterarVencimento,
    toRetornoVencimentoAlterado,
    toRetornoAlteracaoDadosNovaEntrada,
    toRetornoAlteracaoDadosBaixa,
    toRetornoRecebimentoInstrucaoProtestar,
    toRetornoProtestado,
    toRetornoRecebimentoInstrucaoSustarProtesto,
    toRetornoProtestoSustado,
    toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente,
    toRetornoDebitoEmConta,
    toRetornoRecebimentoInstrucaoAlterarNomeSacado,
    toRetornoNomeSacadoAlterado,
    toRetornoRecebimentoInstrucaoAlterarEnderecoSacado,
    toRetornoEnderecoSacadoAlterado,
    toRetornoEncaminhadoACartorio,
    toRetornoRetiradoDeCartorio,
    toRetornoRecebimentoInstrucaoDispensarJuros,
    toRetornoJurosDispensados,
    toRetornoManutencaoTituloVencido,
    toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
    toRetornoTipoCobrancaAlterado,
    toRetornoDespesasProtesto,
    toRetornoDespesasSustacaoProtesto,
    toRetornoDebitoCustasAntecipadas,
    toRetornoCustasCartorioDistribuidor,
    toRetornoCustasEdital,
    toRetornoProtestoOuSustacaoEstornado,
    toRetornoDebitoTarifas,
    toRetornoAcertoDepositaria,
    toRetornoOutrasOcorrencias,
};
// An enumeration added to the namespace needs this registration to be read and written by
// identifier, and its own using pair below to be visible at global scope.
Q_ENUM_NS(TTipoOcorrencia)

} // namespace kxEnumeracoes

using kxEnumeracoes::TTipoInscricao;
using enum kxEnumeracoes::TTipoInscricao;
using kxEnumeracoes::TAceiteDocumento;
using enum kxEnumeracoes::TAceiteDocumento;
using kxEnumeracoes::TImprimeComprovanteEntrega;
using enum kxEnumeracoes::TImprimeComprovanteEntrega;
using kxEnumeracoes::TImprimeFichaRegistro;
using enum kxEnumeracoes::TImprimeFichaRegistro;
using kxEnumeracoes::TEmissaoBoleto;
using enum kxEnumeracoes::TEmissaoBoleto;
using kxEnumeracoes::TLayoutArquivo;
using enum kxEnumeracoes::TLayoutArquivo;
using kxEnumeracoes::TTipoMovimento;
using enum kxEnumeracoes::TTipoMovimento;
using kxEnumeracoes::TEspecieDocumento;
using enum kxEnumeracoes::TEspecieDocumento;
using kxEnumeracoes::TTipoOcorrencia;
using enum kxEnumeracoes::TTipoOcorrencia;
