-- How the server stores what the tables hold.

-- A supplier file is stored whole in one text column, which the server
-- compresses as it writes it; lz4 does that in about half the time of the
-- default pglz. A server built without lz4 keeps its default.
DO $$
BEGIN
  IF EXISTS (SELECT 1 FROM pg_settings
              WHERE name = 'default_toast_compression' AND 'lz4' = ANY (enumvals)) THEN
    ALTER TABLE zorva_ven.importacao_produto_arquivo ALTER COLUMN arquivo SET COMPRESSION lz4;
  END IF;
END
$$;
