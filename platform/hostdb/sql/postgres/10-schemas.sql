-- Schemas of the host database and the role the library works under.
CREATE SCHEMA IF NOT EXISTS zorva;
CREATE SCHEMA IF NOT EXISTS zorva_ven;
CREATE SCHEMA IF NOT EXISTS zorva_mat;
CREATE SCHEMA IF NOT EXISTS zorva_fis;
CREATE SCHEMA IF NOT EXISTS zorva_pcp;
CREATE SCHEMA IF NOT EXISTS zorva_pec;
CREATE SCHEMA IF NOT EXISTS zorva_fin;

-- Roles belong to the cluster: create it once, whatever database is installed first.
-- The role has no password and cannot log in; a login user enables it with SET ROLE.
-- Two databases prepared at once may both find it missing: the one that loses the
-- race finds it made by the other.
DO $$
BEGIN
  IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'zorva_user') THEN
    CREATE ROLE zorva_user NOLOGIN;
  END IF;
EXCEPTION WHEN duplicate_object OR unique_violation THEN
  NULL;
END
$$;

-- Connections that do not call prepareConnection find the host's functions too.
DO $$
BEGIN
  EXECUTE format('ALTER DATABASE %I SET search_path = zorva, public', current_database());
END
$$;

-- One row without a table, for statements written against DUAL.
CREATE VIEW zorva.dual AS SELECT CAST('X' AS varchar(1)) AS dummy;

-- The database session as the session-private tables know it: the backend
-- process and a random part drawn at the session's first use, so that a
-- later backend reusing the pid never sees rows left behind by an earlier
-- one. The key is kept in a session setting, which follows the transaction:
-- rows written with it and the key itself commit or roll back together.
CREATE FUNCTION zorva.session_id() RETURNS text
  LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
  v_sid text := current_setting('zorva.session_id', true);
BEGIN
  IF v_sid IS NULL OR v_sid = '' THEN
    v_sid := pg_backend_pid()::text || '@' || gen_random_uuid()::text;
    PERFORM set_config('zorva.session_id', v_sid, false);
  END IF;
  RETURN v_sid;
END
$$;
