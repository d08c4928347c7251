-- What SQLite keeps apart from the shared tables: DUAL, the session's rows
-- (plain tables: the files belong to one desktop) and the sequences.

-- One row without a table, for statements written against DUAL.
CREATE TABLE zorva.dual (dummy VARCHAR(1) NOT NULL);
INSERT INTO zorva.dual (dummy) VALUES ('X');

-- Hand-over rows of the host.
CREATE TABLE zorva.zorva_session (
  name    VARCHAR(100)  NOT NULL,
  c_value VARCHAR(4000),
  n_value NUMERIC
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

-- Sequences: one row per sequence in its schema's table (name in lower case,
-- without the schema). The data layer draws a value with an UPDATE that adds
-- one and a SELECT, inside the caller's transaction.
CREATE TABLE zorva.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_ven.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_mat.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_fis.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_pcp.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_pec.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
CREATE TABLE zorva_fin.sq_sequences (name TEXT NOT NULL PRIMARY KEY, last_value INTEGER NOT NULL);
