-- Tables, indexes and sequences of the host database that the library reads
-- and writes, in PostgreSQL's dialect. Oracle DATE columns carry a time of
-- day: timestamp(0). The SQLite script is generated from this one at build
-- time (sqlite_tables.py); write every statement so that it translates.

-- zorva: rights and messages ---------------------------------------------

-- Rights of a database user: 1 denies inserting, changing or deleting.
CREATE TABLE zorva.usuario_direito (
  usuario   varchar(30) NOT NULL PRIMARY KEY,
  no_insert numeric(1),
  no_update numeric(1),
  no_delete numeric(1)
);

-- Companies a database user may work with.
CREATE TABLE zorva.usuario_empresa (
  usuario        varchar(30) NOT NULL,
  codigo_empresa numeric(10) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Messages shown to the user for a database error that contains the fragment.
CREATE TABLE zorva.mensagem_erro (
  fragmento varchar(200)  NOT NULL PRIMARY KEY,
  mensagem  varchar(2000) NOT NULL
);

-- zorva_fin ---------------------------------------------------------------

-- Customers. A branch names its head office's CNPJ; a head office (or a
-- customer without branches) leaves it empty. ativo_safe_trace = 1: the
-- customer takes part in the meat-traceability export, and with it every
-- customer of the same head office.
CREATE TABLE zorva_fin.cliente (
  codigo_cliente   numeric(10)  NOT NULL PRIMARY KEY,
  razao_social     varchar(100) NOT NULL,
  nome_fantasia    varchar(60),
  cnpj             varchar(14),
  cnpj_matriz      varchar(14),
  ativo_safe_trace numeric(1)
);
CREATE INDEX ix_cliente_cnpj ON zorva_fin.cliente (cnpj);
CREATE INDEX ix_cliente_cnpj_matriz ON zorva_fin.cliente (cnpj_matriz);

-- zorva_fis ---------------------------------------------------------------

CREATE TABLE zorva_fis.empresa (
  codigo_empresa numeric(10)  NOT NULL PRIMARY KEY,
  razao_social   varchar(100) NOT NULL,
  nome_fantasia  varchar(60),
  cnpj           varchar(14),
  logotipo       bytea
);

-- zorva_mat ---------------------------------------------------------------

CREATE TABLE zorva_mat.fornecedor (
  codigo_fornecedor numeric(10)  NOT NULL PRIMARY KEY,
  razao_social      varchar(100) NOT NULL,
  nome_fantasia     varchar(60),
  cgc               varchar(14)
);
CREATE INDEX ix_fornecedor_cgc ON zorva_mat.fornecedor (cgc);

CREATE TABLE zorva_mat.material (
  codigo_material numeric(10)  NOT NULL PRIMARY KEY,
  descricao       varchar(100) NOT NULL,
  unidade         varchar(3)
);

CREATE TABLE zorva_mat.material_fornecedor (
  codigo_fornecedor          numeric(10) NOT NULL,
  codigo_material            numeric(10) NOT NULL,
  codigo_material_fornecedor varchar(20) NOT NULL,
  PRIMARY KEY (codigo_fornecedor, codigo_material, codigo_material_fornecedor)
);
CREATE INDEX ix_material_fornecedor_codigo ON zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material_fornecedor);

CREATE TABLE zorva_mat.tipo_movimentacao (
  codigo_tipo_movimentacao numeric(5)  NOT NULL PRIMARY KEY,
  descricao                varchar(60) NOT NULL,
  especie_relacionada      varchar(3)
);

-- zorva_pcp ---------------------------------------------------------------

CREATE TABLE zorva_pcp.parametros (
  codigo_empresa               numeric(10) NOT NULL PRIMARY KEY,
  recepcao_importacao_produto  numeric(5),
  desmontar_pallet_ler_etq_exp numeric(1)
);

-- Stock entry batches, one per box received.
CREATE TABLE zorva_pcp.lote_entrada (
  id_lote_entrada    numeric(10) NOT NULL PRIMARY KEY,
  codigo_empresa     numeric(10),
  numero_caixa       varchar(25),
  sequencial_produto numeric(10),
  peso               numeric(15,3),
  data_entrada       timestamp(0),
  expedido           numeric(1) NOT NULL DEFAULT 0,
  cancelado          numeric(1) NOT NULL DEFAULT 0
);
CREATE INDEX ix_lote_entrada_caixa ON zorva_pcp.lote_entrada (numero_caixa);

-- zorva_pec ---------------------------------------------------------------

CREATE TABLE zorva_pec.especie_gado_integra (
  id_especie_gado_integra  numeric(10) NOT NULL PRIMARY KEY,
  id_fornecedor_integracao numeric(10) NOT NULL,
  id_especie_gado_origem   numeric(10) NOT NULL,
  id_especie_gado          numeric(10),
  descricao                varchar(60)
);
CREATE INDEX ix_especie_gado_integra ON zorva_pec.especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem);

CREATE TABLE zorva_pec.idade_integra (
  id_idade_integra         numeric(10) NOT NULL PRIMARY KEY,
  id_fornecedor_integracao numeric(10) NOT NULL,
  id_idade_origem          numeric(10) NOT NULL,
  id_idade                 numeric(10),
  descricao                varchar(60)
);
CREATE INDEX ix_idade_integra ON zorva_pec.idade_integra (id_fornecedor_integracao, id_idade_origem);

-- zorva_ven ---------------------------------------------------------------

-- Sales parameters of a company: the settings of the trip-monitoring and
-- the meat-traceability integrations (service address as host and path,
-- login and password, on/off flag, export folder and the operators' codes).
CREATE TABLE zorva_ven.parametros (
  codigo_empresa               numeric(10) NOT NULL PRIMARY KEY,
  utiliza_monitoramento_viagem numeric(1),
  web_service_host             varchar(255),
  web_service_url              varchar(255),
  web_service_usuario          varchar(100),
  web_service_senha            varchar(100),
  caminho_exportacao_xml       varchar(255),
  codigo_cancelamento          numeric(5),
  tipo_monitoramento           numeric(2),
  layout_integracao            numeric(2),
  integra_safe_trace           numeric(1),
  host_safe_trace              varchar(255),
  url_safe_trace               varchar(255),
  usuario_safe_trace           varchar(100),
  senha_safe_trace             varchar(100),
  destinatario_safe_trace      varchar(100),
  id_auto_texto_safe_trace     numeric(10)
);

CREATE TABLE zorva_ven.produto (
  sequencial_produto numeric(10)  NOT NULL PRIMARY KEY,
  codigo_produto     varchar(20)  NOT NULL,
  descricao          varchar(100) NOT NULL,
  codigo_material    numeric(10)
);
CREATE INDEX ix_produto_material ON zorva_ven.produto (codigo_material);

CREATE TABLE zorva_ven.fornecedor_integracao (
  id_fornecedor_integracao numeric(10)  NOT NULL PRIMARY KEY,
  cnpj                     varchar(14)  NOT NULL,
  descricao                varchar(100)
);
CREATE INDEX ix_fornecedor_integracao_cnpj ON zorva_ven.fornecedor_integracao (cnpj);

CREATE TABLE zorva_ven.importacao_produto (
  id_importacao_produto numeric(10) NOT NULL PRIMARY KEY,
  data_criacao          timestamp(0),
  usuario_criacao       varchar(30),
  codigo_empresa        numeric(10),
  codigo_fornecedor     numeric(10),
  layout                varchar(3),
  status                varchar(1),
  sequencial_romaneio   numeric(10),
  data_importacao       timestamp(0),
  usuario_processamento varchar(30),
  origem                varchar(1)
);

CREATE TABLE zorva_ven.importacao_produto_arquivo (
  id_importacao_produto_arquivo numeric(10)  NOT NULL PRIMARY KEY,
  id_importacao_produto         numeric(10)  NOT NULL,
  nome_arquivo                  varchar(255),
  arquivo                       text,
  layout                        varchar(3),
  -- When the file was stored, by the server's clock: a file stored twice in
  -- one import is told apart by it.
  data_inclusao                 timestamp(0) DEFAULT LOCALTIMESTAMP(0)
);
CREATE INDEX ix_importacao_arquivo_import ON zorva_ven.importacao_produto_arquivo (id_importacao_produto);

CREATE TABLE zorva_ven.importacao_produto_item (
  id_importacao_produto_item    numeric(10) NOT NULL PRIMARY KEY,
  id_importacao_produto_arquivo numeric(10) NOT NULL,
  codigo_produto_arquivo        varchar(20),
  sequencial_produto            numeric(10),
  sequencia_pesagem             numeric(10),
  numero_caixa                  varchar(25),
  data_producao                 timestamp(0),
  data_validade                 timestamp(0),
  quantidade                    numeric(15,3),
  peso_bruto                    numeric(15,3),
  peso_liquido                  numeric(15,3),
  tara_interna                  numeric(15,3),
  tara_externa                  numeric(15,3),
  tara_total                    numeric(15,3),
  serie                         numeric(5),
  numero_documento              numeric(12),
  codigo_sif                    varchar(10),
  id_pallet                     numeric(20),
  tara_pallet                   numeric(15,3),
  tara_rack                     numeric(15,3),
  tara_strech                   numeric(15,3),
  tara_cantoneira               numeric(15,3),
  banda                         numeric(1),
  sequencia_abate               numeric(6),
  data_abate                    timestamp(0),
  id_especie                    numeric(10),
  sexo                          varchar(1),
  id_idade                      numeric(10),
  dia                           varchar(16),
  id_registro_abate             numeric(10),
  cnpj_fornecedor               varchar(14),
  id_consistencia_item_recepcao numeric(10)
);
CREATE INDEX ix_importacao_item_caixa ON zorva_ven.importacao_produto_item (numero_caixa);
CREATE INDEX ix_importacao_item_arquivo ON zorva_ven.importacao_produto_item (id_importacao_produto_arquivo);

-- Load lists.
CREATE TABLE zorva_ven.romaneio (
  sequencial_romaneio     numeric(10) NOT NULL PRIMARY KEY,
  codigo_empresa          numeric(10),
  data                    timestamp(0),
  data_saida              timestamp(0),
  frete                   varchar(1),
  km_final                numeric(10),
  km_inicial              numeric(10),
  vale                    numeric(15,2),
  expedido                numeric(1),
  sobra                   numeric(15,3),
  em_expedicao            numeric(1),
  impresso_faturamento    numeric(1),
  impresso_estoque        numeric(1),
  nao_possui_bo           numeric(1),
  nao_possui_cheque       numeric(1),
  liberado                numeric(1),
  valor_frete             numeric(15,2),
  pagar_descarga          numeric(1),
  pagar_entrega           numeric(1),
  despesa_adicional_frete numeric(15,2),
  expedicao_palm          numeric(1)
);

-- Receiving-consistency rows, one per box of a load list.
CREATE TABLE zorva_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao numeric(10) NOT NULL PRIMARY KEY,
  codigo_empresa_origem         numeric(10),
  codigo_empresa_destino        numeric(10),
  sequencial_romaneio           numeric(10),
  numero_caixa                  varchar(25),
  data_producao                 timestamp(0),
  data_impressa                 timestamp(0),
  sequencial_produto            numeric(10),
  peso                          numeric(15,3),
  tipo_movimento                numeric(5),
  especie_movimento             varchar(3),
  estorno                       numeric(1),
  segunda_via                   numeric(1),
  reprocessamento               numeric(1),
  reimpressao                   numeric(1),
  quantidade                    numeric(15,3),
  tara_total                    numeric(15,3),
  tara_embalagem                numeric(15,3),
  tara_caixa                    numeric(15,3),
  data_validade                 timestamp(0),
  numero_documento              numeric(12),
  numero_nota_saida             numeric(12),
  serie                         numeric(5),
  banda                         varchar(1),
  sequencia_abate               numeric(6),
  data_abate                    timestamp(0),
  id_especie                    numeric(10),
  sexo                          varchar(1),
  id_idade                      numeric(10),
  dia                           varchar(16),
  id_registro_abate             numeric(10),
  cnpj_fornecedor               varchar(14),
  id_pallet                     numeric(20),
  sequencial_produto_pallet     numeric(10),
  destino_pallet                varchar(3),
  desmontar_automatico_pallet   numeric(1),
  tipo_pallet                   varchar(1),
  tara_pallet                   numeric(15,3),
  tara_rack_pallet              numeric(15,3),
  tara_strech_pallet            numeric(15,3),
  tara_cantoneira_pallet        numeric(15,3),
  codigo_sif                    varchar(10)
);
CREATE INDEX ix_consistencia_romaneio ON zorva_ven.consistencia_item_recepcao (sequencial_romaneio);

CREATE TABLE zorva_ven.recepcao_produto (
  id_recepcao_produto numeric(10) NOT NULL PRIMARY KEY,
  codigo_empresa      numeric(10),
  data_recepcao       timestamp(0),
  numero_romaneio     numeric(10)
);
CREATE INDEX ix_recepcao_romaneio ON zorva_ven.recepcao_produto (numero_romaneio);

CREATE SEQUENCE zorva_ven.sq_importacao_produto;
CREATE SEQUENCE zorva_ven.sq_importacao_produto_arquivo;
CREATE SEQUENCE zorva_ven.sq_importacao_produto_item;
CREATE SEQUENCE zorva_ven.sq_romaneio;
CREATE SEQUENCE zorva_ven.sq_consistencia_item_recepcao;
