-- Tables of the host database that the library reads and writes, one
-- attached database per schema. Types are declared the way the data layer
-- reads them: DATE holds 'yyyy-MM-dd HH:mm:ss' text, NUMERIC(p,s) numbers,
-- VARCHAR/TEXT texts, BLOB images. The 20-digit pallet identifier is text:
-- a NUMERIC column would turn it into an inexact double.

-- zorva: session, rights and messages ------------------------------------

-- One row without a table, for statements written against DUAL.
CREATE TABLE zorva.dual (dummy VARCHAR(1) NOT NULL);
INSERT INTO zorva.dual (dummy) VALUES ('X');

-- Hand-over rows of the host. A SQLite database has one user at a time.
CREATE TABLE zorva.zorva_session (
  name    VARCHAR(100)  NOT NULL,
  c_value VARCHAR(4000),
  n_value NUMERIC
);

-- Rights of a database user: 1 denies inserting, changing or deleting.
CREATE TABLE zorva.usuario_direito (
  usuario   VARCHAR(30) NOT NULL PRIMARY KEY,
  no_insert NUMERIC(1),
  no_update NUMERIC(1),
  no_delete NUMERIC(1)
);

-- Companies a database user may work with.
CREATE TABLE zorva.usuario_empresa (
  usuario        VARCHAR(30) NOT NULL,
  codigo_empresa NUMERIC(10) NOT NULL,
  PRIMARY KEY (usuario, codigo_empresa)
);

-- Messages shown to the user for a database error that contains the fragment.
CREATE TABLE zorva.mensagem_erro (
  fragmento VARCHAR(200)  NOT NULL PRIMARY KEY,
  mensagem  VARCHAR(2000) NOT NULL
);

-- zorva_fis ---------------------------------------------------------------

CREATE TABLE zorva_fis.empresa (
  codigo_empresa NUMERIC(10)  NOT NULL PRIMARY KEY,
  razao_social   VARCHAR(100) NOT NULL,
  nome_fantasia  VARCHAR(60),
  cnpj           VARCHAR(14),
  logotipo       BLOB
);

-- Accounting inconsistencies recorded for the session.
CREATE TABLE zorva_fis.inconsistencia_contabilizacao (
  codigo_empresa NUMERIC(10),
  data           DATE,
  chave          NUMERIC(15),
  especie        VARCHAR(10),
  documento      VARCHAR(30),
  descricao_erro VARCHAR(4000)
);

-- Findings of the session's accounting check that grava_inconsistencia records.
CREATE TABLE zorva_fis.inconsistencia_contabil_pendente (
  codigo_empresa NUMERIC(10),
  data           DATE,
  chave          NUMERIC(15),
  especie        VARCHAR(10),
  documento      VARCHAR(30),
  descricao_erro VARCHAR(4000)
);

-- zorva_mat ---------------------------------------------------------------

CREATE TABLE zorva_mat.fornecedor (
  codigo_fornecedor NUMERIC(10)  NOT NULL PRIMARY KEY,
  razao_social      VARCHAR(100) NOT NULL,
  nome_fantasia     VARCHAR(60),
  cgc               VARCHAR(14)
);
CREATE INDEX zorva_mat.ix_fornecedor_cgc ON fornecedor (cgc);

CREATE TABLE zorva_mat.material (
  codigo_material NUMERIC(10)  NOT NULL PRIMARY KEY,
  descricao       VARCHAR(100) NOT NULL,
  unidade         VARCHAR(3)
);

CREATE TABLE zorva_mat.material_fornecedor (
  codigo_fornecedor          NUMERIC(10) NOT NULL,
  codigo_material            NUMERIC(10) NOT NULL,
  codigo_material_fornecedor VARCHAR(20) NOT NULL,
  PRIMARY KEY (codigo_fornecedor, codigo_material, codigo_material_fornecedor)
);
CREATE INDEX zorva_mat.ix_material_fornecedor_codigo ON material_fornecedor (codigo_fornecedor, codigo_material_fornecedor);

CREATE TABLE zorva_mat.tipo_movimentacao (
  codigo_tipo_movimentacao NUMERIC(5)  NOT NULL PRIMARY KEY,
  descricao                VARCHAR(60) NOT NULL,
  especie_relacionada      VARCHAR(3)
);

-- zorva_pcp ---------------------------------------------------------------

CREATE TABLE zorva_pcp.parametros (
  codigo_empresa               NUMERIC(10) NOT NULL PRIMARY KEY,
  recepcao_importacao_produto  NUMERIC(5),
  desmontar_pallet_ler_etq_exp NUMERIC(1)
);

-- Stock entry batches, one per box received.
CREATE TABLE zorva_pcp.lote_entrada (
  id_lote_entrada    NUMERIC(10) NOT NULL PRIMARY KEY,
  codigo_empresa     NUMERIC(10),
  numero_caixa       VARCHAR(25),
  sequencial_produto NUMERIC(10),
  peso               NUMERIC(15,3),
  data_entrada       DATE,
  expedido           NUMERIC(1) NOT NULL DEFAULT 0,
  cancelado          NUMERIC(1) NOT NULL DEFAULT 0
);
CREATE INDEX zorva_pcp.ix_lote_entrada_caixa ON lote_entrada (numero_caixa);

-- zorva_pec ---------------------------------------------------------------

CREATE TABLE zorva_pec.especie_gado_integra (
  id_especie_gado_integra  NUMERIC(10) NOT NULL PRIMARY KEY,
  id_fornecedor_integracao NUMERIC(10) NOT NULL,
  id_especie_gado_origem   NUMERIC(10) NOT NULL,
  id_especie_gado          NUMERIC(10),
  descricao                VARCHAR(60)
);
CREATE INDEX zorva_pec.ix_especie_gado_integra ON especie_gado_integra (id_fornecedor_integracao, id_especie_gado_origem);

CREATE TABLE zorva_pec.idade_integra (
  id_idade_integra         NUMERIC(10) NOT NULL PRIMARY KEY,
  id_fornecedor_integracao NUMERIC(10) NOT NULL,
  id_idade_origem          NUMERIC(10) NOT NULL,
  id_idade                 NUMERIC(10),
  descricao                VARCHAR(60)
);
CREATE INDEX zorva_pec.ix_idade_integra ON idade_integra (id_fornecedor_integracao, id_idade_origem);

-- zorva_ven ---------------------------------------------------------------

CREATE TABLE zorva_ven.produto (
  sequencial_produto NUMERIC(10)  NOT NULL PRIMARY KEY,
  codigo_produto     VARCHAR(20)  NOT NULL,
  descricao          VARCHAR(100) NOT NULL,
  codigo_material    NUMERIC(10)
);
CREATE INDEX zorva_ven.ix_produto_material ON produto (codigo_material);

CREATE TABLE zorva_ven.fornecedor_integracao (
  id_fornecedor_integracao NUMERIC(10)  NOT NULL PRIMARY KEY,
  cnpj                     VARCHAR(14)  NOT NULL,
  descricao                VARCHAR(100)
);
CREATE INDEX zorva_ven.ix_fornecedor_integracao_cnpj ON fornecedor_integracao (cnpj);

CREATE TABLE zorva_ven.importacao_produto (
  id_importacao_produto NUMERIC(10) NOT NULL PRIMARY KEY,
  data_criacao          DATE,
  usuario_criacao       VARCHAR(30),
  codigo_empresa        NUMERIC(10),
  codigo_fornecedor     NUMERIC(10),
  layout                VARCHAR(3),
  status                VARCHAR(1),
  sequencial_romaneio   NUMERIC(10),
  data_importacao       DATE,
  usuario_processamento VARCHAR(30),
  origem                VARCHAR(1)
);

CREATE TABLE zorva_ven.importacao_produto_arquivo (
  id_importacao_produto_arquivo NUMERIC(10)  NOT NULL PRIMARY KEY,
  id_importacao_produto         NUMERIC(10)  NOT NULL,
  nome_arquivo                  VARCHAR(255),
  arquivo                       TEXT,
  layout                        VARCHAR(3)
);
CREATE INDEX zorva_ven.ix_importacao_arquivo_import ON importacao_produto_arquivo (id_importacao_produto);

CREATE TABLE zorva_ven.importacao_produto_item (
  id_importacao_produto_item    NUMERIC(10) NOT NULL PRIMARY KEY,
  id_importacao_produto_arquivo NUMERIC(10) NOT NULL,
  codigo_produto_arquivo        VARCHAR(20),
  sequencial_produto            NUMERIC(10),
  sequencia_pesagem             NUMERIC(10),
  numero_caixa                  VARCHAR(25),
  data_producao                 DATE,
  data_validade                 DATE,
  quantidade                    NUMERIC(15,3),
  peso_bruto                    NUMERIC(15,3),
  peso_liquido                  NUMERIC(15,3),
  tara_interna                  NUMERIC(15,3),
  tara_externa                  NUMERIC(15,3),
  tara_total                    NUMERIC(15,3),
  serie                         NUMERIC(5),
  numero_documento              NUMERIC(12),
  codigo_sif                    VARCHAR(10),
  id_pallet                     VARCHAR(20),
  tara_pallet                   NUMERIC(15,3),
  tara_rack                     NUMERIC(15,3),
  tara_strech                   NUMERIC(15,3),
  tara_cantoneira               NUMERIC(15,3),
  banda                         NUMERIC(1),
  sequencia_abate               NUMERIC(6),
  data_abate                    DATE,
  id_especie                    NUMERIC(10),
  sexo                          VARCHAR(1),
  id_idade                      NUMERIC(10),
  dia                           VARCHAR(16),
  id_registro_abate             NUMERIC(10),
  cnpj_fornecedor               VARCHAR(14),
  id_consistencia_item_recepcao NUMERIC(10)
);
CREATE INDEX zorva_ven.ix_importacao_item_caixa ON importacao_produto_item (numero_caixa);
CREATE INDEX zorva_ven.ix_importacao_item_arquivo ON importacao_produto_item (id_importacao_produto_arquivo);

-- Load lists.
CREATE TABLE zorva_ven.romaneio (
  sequencial_romaneio     NUMERIC(10) NOT NULL PRIMARY KEY,
  codigo_empresa          NUMERIC(10),
  data                    DATE,
  data_saida              DATE,
  frete                   VARCHAR(1),
  km_final                NUMERIC(10),
  km_inicial              NUMERIC(10),
  vale                    NUMERIC(15,2),
  expedido                NUMERIC(1),
  sobra                   NUMERIC(15,3),
  em_expedicao            NUMERIC(1),
  impresso_faturamento    NUMERIC(1),
  impresso_estoque        NUMERIC(1),
  nao_possui_bo           NUMERIC(1),
  nao_possui_cheque       NUMERIC(1),
  liberado                NUMERIC(1),
  valor_frete             NUMERIC(15,2),
  pagar_descarga          NUMERIC(1),
  pagar_entrega           NUMERIC(1),
  despesa_adicional_frete NUMERIC(15,2),
  expedicao_palm          NUMERIC(1)
);

-- Receiving-consistency rows, one per box of a load list.
CREATE TABLE zorva_ven.consistencia_item_recepcao (
  id_consistencia_item_recepcao NUMERIC(10) NOT NULL PRIMARY KEY,
  codigo_empresa_origem         NUMERIC(10),
  codigo_empresa_destino        NUMERIC(10),
  sequencial_romaneio           NUMERIC(10),
  numero_caixa                  VARCHAR(25),
  data_producao                 DATE,
  data_impressa                 DATE,
  sequencial_produto            NUMERIC(10),
  peso                          NUMERIC(15,3),
  tipo_movimento                NUMERIC(5),
  especie_movimento             VARCHAR(3),
  estorno                       NUMERIC(1),
  segunda_via                   NUMERIC(1),
  reprocessamento               NUMERIC(1),
  reimpressao                   NUMERIC(1),
  quantidade                    NUMERIC(15,3),
  tara_total                    NUMERIC(15,3),
  tara_embalagem                NUMERIC(15,3),
  tara_caixa                    NUMERIC(15,3),
  data_validade                 DATE,
  numero_documento              NUMERIC(12),
  numero_nota_saida             NUMERIC(12),
  serie                         NUMERIC(5),
  banda                         VARCHAR(1),
  sequencia_abate               NUMERIC(6),
  data_abate                    DATE,
  id_especie                    NUMERIC(10),
  sexo                          VARCHAR(1),
  id_idade                      NUMERIC(10),
  dia                           VARCHAR(16),
  id_registro_abate             NUMERIC(10),
  cnpj_fornecedor               VARCHAR(14),
  id_pallet                     VARCHAR(20),
  sequencial_produto_pallet     NUMERIC(10),
  destino_pallet                VARCHAR(3),
  desmontar_automatico_pallet   NUMERIC(1),
  tipo_pallet                   VARCHAR(1),
  tara_pallet                   NUMERIC(15,3),
  tara_rack_pallet              NUMERIC(15,3),
  tara_strech_pallet            NUMERIC(15,3),
  tara_cantoneira_pallet        NUMERIC(15,3),
  codigo_sif                    VARCHAR(10)
);
CREATE INDEX zorva_ven.ix_consistencia_romaneio ON consistencia_item_recepcao (sequencial_romaneio);

CREATE TABLE zorva_ven.recepcao_produto (
  id_recepcao_produto NUMERIC(10) NOT NULL PRIMARY KEY,
  codigo_empresa      NUMERIC(10),
  data_recepcao       DATE,
  numero_romaneio     NUMERIC(10)
);
CREATE INDEX zorva_ven.ix_recepcao_romaneio ON recepcao_produto (numero_romaneio);

-- Sequences: one row per sequence in the schema's own table; the data
-- layer draws a value with UPDATE ... SET last_value = last_value + 1 and a
-- SELECT, inside the caller's transaction.
CREATE TABLE zorva.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
CREATE TABLE zorva_ven.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
CREATE TABLE zorva_mat.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
CREATE TABLE zorva_fis.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
CREATE TABLE zorva_pcp.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
CREATE TABLE zorva_pec.sq_sequences (
  name       TEXT    NOT NULL PRIMARY KEY,
  last_value INTEGER NOT NULL
);
INSERT INTO zorva_ven.sq_sequences (name, last_value) VALUES ('sq_importacao_produto', 0);
INSERT INTO zorva_ven.sq_sequences (name, last_value) VALUES ('sq_importacao_produto_arquivo', 0);
INSERT INTO zorva_ven.sq_sequences (name, last_value) VALUES ('sq_importacao_produto_item', 0);
INSERT INTO zorva_ven.sq_sequences (name, last_value) VALUES ('sq_romaneio', 0);
INSERT INTO zorva_ven.sq_sequences (name, last_value) VALUES ('sq_consistencia_item_recepcao', 0);
