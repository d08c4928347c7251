/*
 * Holds the finding messages as inline constexpr arrays, so every source that includes them shares
 * one definition. They contain accented letters, so a caller building a QString must decode them
 * as UTF-8; reading them as Latin-1 would garble each accent.
 */
#pragma once

// Finding texts that several layouts share (UTF-8), kept in one place.
namespace zorva::productimport::mensagem {

inline constexpr char kCaixaNaoInformada[] = "Número da Caixa não informado";
inline constexpr char kDataProducaoNaoInformada[] = "Data Produção não informado";
inline constexpr char kDataValidadeNaoInformada[] = "Data Validade não informada";
inline constexpr char kPesoLiquidoNaoInformado[] = "Peso Líquido não informado";
inline constexpr char kPesoBrutoNaoInformado[] = "Peso Bruto não informado";
// One text serves both a missing quantity and a zero one.
inline constexpr char kQuantidadeNaoInformada[] = "Quantidade não informada ou deve ser maior do que ZERO";
inline constexpr char kDocumentoNaoInformado[] = "Número Documento não informado";
inline constexpr char kSerieNaoInformada[] = "Série Nota não informado";
inline constexpr char kTaraZerada[] = "Soma de Tara Embalagem com Tara Total ficando zerada";

} // namespace zorva::productimport::mensagem
