#pragma once
// Messages of the collection files. %s and %d take the arguments in order.

namespace kxMensagensCNAB {
inline constexpr char SemTitulosColecao[] =
    "Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia";
inline constexpr char SemTitulos[] = "Não há títulos para gerar remessa";
inline constexpr char ArquivoNaoLocalizado[] = "O arquivo %s não foi localizado";
inline constexpr char NaoERetorno[] = " não é um arquivo de retorno de cobrança";
inline constexpr char NaoERetorno240[] = " não é um arquivo de retorno de cobrança com layout CNAB240";
inline constexpr char NaoERetorno400[] = " não é um arquivo de retorno de cobrança com layout CNAB400";
inline constexpr char NaoERetornoOutro[] = " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400";
inline constexpr char TituloDeOutroBanco[] = "Titulo não pertence ao banco %s - %s";
inline constexpr char TituloDeOutroBanco240[] = "O título (Nosso Número: %s) não pertence ao banco %s (%s)";
inline constexpr char OcorrenciaInvalida[] = "Ocorrência inválida em remessa - Nosso número: %s / Seu número: %s";
inline constexpr char RetornoVazio[] = "O retorno está vazio. Não há dados para processar";
inline constexpr char RetornoDeOutroBanco[] = "Este não é um retorno de cobrança do banco %s - %s";
inline constexpr char TamanhoInvalido[] = "Tamanho de registro inválido: %d";
inline constexpr char TamanhoDiferente240[] = "Tamanho de registro diferente de 240 bytes. Tamanho = %d bytes";
inline constexpr char TamanhoDiferente400[] = "Tamanho de registro diferente de 400 bytes. Tamanho = %d bytes";
inline constexpr char HeaderInvalido240[] =
    "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240";
inline constexpr char LoteInvalido[] = "Este não é um lote de retorno de cobrança";
// A return line longer than its layout (line, length, width), one shorter
// than a layout whose records are whole, a line of a file marked UTF-8 that
// is not, one of a file read as UTF-8 without its mark that is not (line;
// the line whose UTF-8 characters told the file's encoding), and a line of
// a Windows-1252 file holding a byte the code page leaves undefined (line;
// the byte's code).
inline constexpr char RegistroLongo[] =
    "A linha %d do arquivo retorno tem %d caracteres, mais que os %d do seu layout";
inline constexpr char RegistroCurto[] =
    "A linha %d do arquivo retorno tem %d caracteres, menos que os %d do seu layout";
inline constexpr char Utf8Invalido[] = "A linha %d do arquivo retorno não é texto UTF-8 válido";
inline constexpr char Utf8SemMarcaInvalido[] =
    "A linha %d do arquivo retorno não é texto UTF-8 válido, e o arquivo pode ser UTF-8 sem a marca: "
    "tem caracteres UTF-8 na linha %d";
inline constexpr char Windows1252Indefinido[] =
    "A linha %d do arquivo retorno não é texto Windows-1252 válido: o byte de código %d não é um caractere no "
    "Windows-1252";
// Records a return may not hold (line; the type and its position): one of a
// type the layout does not have (in 240 positions, a detail's segment
// letter too), a second file header (two returns in one file), a record
// after the file trailer (line; the trailer's), a blank line with records
// after it, and in 240 positions a detail outside a batch and a title's T
// or U segment without the other.
inline constexpr char TipoDeRegistroInvalido[] =
    "A linha %d do arquivo retorno tem um tipo de registro inválido ('%s' na posição %d)";
inline constexpr char SegundoCabecalho[] = "A linha %d do arquivo retorno é um segundo cabeçalho de arquivo";
inline constexpr char DepoisDoTrailer[] =
    "A linha %d do arquivo retorno vem depois do trailer do arquivo (linha %d)";
inline constexpr char ForaDoLote[] = "A linha %d do arquivo retorno está fora de um lote";
inline constexpr char LinhaEmBranco[] = "A linha %d do arquivo retorno está em branco";
inline constexpr char SegmentoTSemU[] =
    "A linha %d do arquivo retorno é um segmento T sem o segmento U na linha seguinte";
inline constexpr char SegmentoUSemT[] =
    "A linha %d do arquivo retorno é um segmento U sem o segmento T na linha anterior";
// A record whose sequence number (400 positions) is not its place among the
// file's records, and a trailer whose count (240 positions: of its batch's
// records, of the file's batches, of the file's records) is not what the
// file holds (line; the field read; the number expected).
inline constexpr char NumeroSequencialErrado[] =
    "A linha %d do arquivo retorno tem o número sequencial '%s' em vez de %s: falta ou sobra um registro";
// In 240 positions every record of a batch carries the batch's number
// (positions 4-7: the file's n-th batch is n), and a detail its place among
// its batch's details (positions 9-13).
inline constexpr char LoteDoRegistroErrado[] =
    "A linha %d do arquivo retorno é do lote '%s' em vez de %s: falta ou sobra um lote";
inline constexpr char NumeroNoLoteErrado[] =
    "A linha %d do arquivo retorno tem o número sequencial no lote '%s' em vez de %s: falta ou sobra um registro";
inline constexpr char RegistrosDoLoteErrado[] =
    "A linha %d do arquivo retorno é o trailer de um lote de '%s' registros em vez de %s: falta ou sobra um registro";
inline constexpr char LotesDoArquivoErrado[] =
    "A linha %d do arquivo retorno é o trailer de um arquivo de '%s' lotes em vez de %s: falta ou sobra um lote";
inline constexpr char RegistrosDoArquivoErrado[] =
    "A linha %d do arquivo retorno é o trailer de um arquivo de '%s' registros em vez de %s: falta ou sobra um "
    "registro";
// A return read from a file whose last record is not the file trailer
// (the line of its last record): a file cut on its way.
inline constexpr char SemTrailer[] =
    "O arquivo retorno termina na linha %d sem o trailer do arquivo: ele pode ter sido cortado";
// A field of a return record that does not convert (line; the conversion's
// message).
inline constexpr char CampoNaLinha[] = "A linha %d do arquivo retorno: %s";
// Refusals of values the records cannot carry.
inline constexpr char PrazoProtestoLongo[] =
    "Prazo de protesto de %s dias não cabe no arquivo remessa (até 99) - Nosso número: %s / Seu número: %s";
inline constexpr char PrazoBaixaLongo[] =
    "Prazo de baixa de %s dias não cabe no arquivo remessa (até 999) - Nosso número: %s / Seu número: %s";
inline constexpr char CampoDoTitulo[] = "%s - Nosso número: %s / Seu número: %s";
// A registration number or postal code its field cannot carry (the field,
// the value as given; the character, or the value's length without its mask
// and the field's width): it is never cut nor sent with another character.
inline constexpr char CaractereNoCampo[] =
    "O %s \"%s\" tem o caractere \"%s\", que o arquivo remessa não aceita nesse campo";
inline constexpr char LongoParaOCampo[] =
    "O %s \"%s\" tem %s caracteres sem a máscara, mais que os %s do seu campo no arquivo remessa";
// The fields named in those messages.
inline constexpr char CampoCedente[] = "CPF/CNPJ do cedente";
inline constexpr char CampoSacado[] = "CPF/CNPJ do sacado";
inline constexpr char CampoCEPSacado[] = "CEP do sacado";
} // namespace kxMensagensCNAB
