-- Session-private rows: the base table keeps every session's rows, the view
-- shows (and lets change) only the current session's, so that a DELETE of
-- one session never touches another's.

-- Hand-over rows of the host.
CREATE TABLE zorva.zorva_session_base (
  sid     varchar(64)   NOT NULL DEFAULT zorva.session_id(),
  name    varchar(100)  NOT NULL,
  c_value varchar(4000),
  n_value numeric
);
CREATE VIEW zorva.zorva_session AS
  SELECT name, c_value, n_value
    FROM zorva.zorva_session_base
   WHERE sid = zorva.session_id();

-- Accounting inconsistencies recorded for the session.
CREATE TABLE zorva_fis.inconsistencia_contabilizacao_base (
  sid            varchar(64) NOT NULL DEFAULT zorva.session_id(),
  codigo_empresa numeric(10),
  data           timestamp(0),
  chave          numeric(15),
  especie        varchar(10),
  documento      varchar(30),
  descricao_erro varchar(4000)
);
CREATE VIEW zorva_fis.inconsistencia_contabilizacao AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorva_fis.inconsistencia_contabilizacao_base
   WHERE sid = zorva.session_id();

-- Findings of the session's accounting check that grava_inconsistencia
-- records.
CREATE TABLE zorva_fis.inconsistencia_contabil_pendente_base
  (LIKE zorva_fis.inconsistencia_contabilizacao_base INCLUDING DEFAULTS);
CREATE VIEW zorva_fis.inconsistencia_contabil_pendente AS
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorva_fis.inconsistencia_contabil_pendente_base
   WHERE sid = zorva.session_id();

