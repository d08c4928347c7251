-- Server-side routines of the host, one plain function per packaged routine.
-- Session state lives in custom settings (zorva.*) of the session.

-- The database user of the session: the login, also after SET ROLE. The
-- user columns keep 30 characters: a longer login is refused, never kept
-- cut, where it could read as another login's.
CREATE FUNCTION zorva.usuario_banco() RETURNS text
  LANGUAGE plpgsql STABLE
AS $$
BEGIN
  IF length(session_user) > 30 THEN
    RAISE EXCEPTION USING ERRCODE = 'string_data_right_truncation',
      MESSAGE = format('the login %s has %s characters, more than the 30 that the host database keeps of a user '
                       'name: use a login of at most 30 characters', session_user, length(session_user));
  END IF;
  RETURN session_user;
END
$$;

CREATE FUNCTION zorva.pkg_zorva_get_empresa() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT CAST(NULLIF(current_setting('zorva.empresa', true), '') AS numeric) $$;

CREATE FUNCTION zorva.pkg_zorva_set_empresa(p_empresa numeric) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('zorva.empresa', COALESCE(trunc(p_empresa)::text, ''), false);
END
$$;

-- The rights row of the session's user (all NULL when there is none).
CREATE FUNCTION zorva.usuario_direito_atual() RETURNS zorva.usuario_direito
  LANGUAGE sql STABLE
AS $$
  SELECT d.* FROM zorva.usuario_direito d WHERE upper(d.usuario) = upper(zorva.usuario_banco())
$$;

-- 1 denies inserting, changing, deleting; any other value or NULL allows.
CREATE FUNCTION zorva.pkg_zorva_get_no_insert() RETURNS numeric
  LANGUAGE sql STABLE AS $$ SELECT (zorva.usuario_direito_atual()).no_insert $$;
CREATE FUNCTION zorva.pkg_zorva_get_no_update() RETURNS numeric
  LANGUAGE sql STABLE AS $$ SELECT (zorva.usuario_direito_atual()).no_update $$;
CREATE FUNCTION zorva.pkg_zorva_get_no_delete() RETURNS numeric
  LANGUAGE sql STABLE AS $$ SELECT (zorva.usuario_direito_atual()).no_delete $$;

-- 1 when the session's user may work with the company, else 0.
CREATE FUNCTION zorva.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1
                             FROM zorva.usuario_empresa u
                            WHERE upper(u.usuario) = upper(zorva.usuario_banco())
                              AND u.codigo_empresa = p_codigo_empresa)
              THEN 1 ELSE 0 END
$$;

-- The user's text for a raw database error: the message of the longest
-- fragment that the error contains, else the error itself.
CREATE FUNCTION zorva.pkg_erro_mensagem_erro(p_erro text) RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE((SELECT m.mensagem
                     FROM zorva.mensagem_erro m
                    WHERE strpos(upper(p_erro), upper(m.fragmento)) > 0
                    ORDER BY length(m.fragmento) DESC, m.fragmento
                    LIMIT 1),
                  p_erro)
$$;

-- Records the session's pending accounting findings as its inconsistencies
-- (replacing what an earlier call recorded).
CREATE FUNCTION zorva.pkg_inconsistencia_contabil_grava() RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  DELETE FROM zorva_fis.inconsistencia_contabilizacao;
  INSERT INTO zorva_fis.inconsistencia_contabilizacao
         (codigo_empresa, data, chave, especie, documento, descricao_erro)
  SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
    FROM zorva_fis.inconsistencia_contabil_pendente;
END
$$;

-- Clears the session's recorded inconsistencies and pending findings.
CREATE FUNCTION zorva.pkg_inconsistencia_contabil_zera() RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  DELETE FROM zorva_fis.inconsistencia_contabilizacao;
  DELETE FROM zorva_fis.inconsistencia_contabil_pendente;
END
$$;

-- National-language settings of the session: day-month-year input, ISO output
-- (the client library reads ISO dates).
CREATE FUNCTION zorva.set_nls_parameters() RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  PERFORM set_config('DateStyle', 'ISO, DMY', false);
  PERFORM set_config('zorva.nls_parameters', '1', false);
END
$$;

-- 1 once set_nls_parameters ran in this session, else 0.
CREATE FUNCTION zorva.nls_parameters_applied() RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT CASE WHEN current_setting('zorva.nls_parameters', true) = '1' THEN 1 ELSE 0 END $$;

-- The server's date and time to the second, or the session's frozen value.
CREATE FUNCTION zorva.sysdate() RETURNS timestamp(0)
  LANGUAGE sql STABLE
AS $$
  SELECT COALESCE(CAST(NULLIF(current_setting('zorva.test_sysdate', true), '') AS timestamp(0)),
                  CAST(date_trunc('second', statement_timestamp()) AS timestamp(0)))
$$;

-- Freezes sysdate() for this session at the given 'yyyy-MM-dd HH:mm:ss'; NULL unfreezes.
CREATE FUNCTION zorva.set_test_sysdate(p_data text) RETURNS void
  LANGUAGE plpgsql
AS $$
BEGIN
  IF p_data IS NOT NULL THEN
    PERFORM CAST(p_data AS timestamp(0));
  END IF;
  PERFORM set_config('zorva.test_sysdate', COALESCE(p_data, ''), false);
END
$$;
