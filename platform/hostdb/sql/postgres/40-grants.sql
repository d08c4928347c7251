-- What the library's role may do. The session-private base tables are
-- reached only through their views.
GRANT USAGE ON SCHEMA zorva, zorva_ven, zorva_mat, zorva_fis, zorva_pcp, zorva_pec, zorva_fin TO zorva_user;
GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA zorva, zorva_ven, zorva_mat, zorva_fis, zorva_pcp, zorva_pec, zorva_fin TO zorva_user;
REVOKE ALL ON zorva.zorva_session_base,
              zorva_fis.inconsistencia_contabilizacao_base,
              zorva_fis.inconsistencia_contabil_pendente_base FROM zorva_user;
GRANT USAGE, SELECT, UPDATE ON ALL SEQUENCES IN SCHEMA zorva_ven TO zorva_user;
GRANT EXECUTE ON ALL FUNCTIONS IN SCHEMA zorva TO zorva_user;
