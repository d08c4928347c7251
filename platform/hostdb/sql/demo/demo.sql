-- Demo data shared by the demo database and the test fixtures: two
-- companies, a supplier with its integration registrations, products mapped
-- to the supplier's own codes, the movement type for product-import
-- receptions, the first company's integration settings, and the rights of
-- the database users the demo and the tests work as (ZORVA on SQLite, the
-- postgres login on PostgreSQL).

INSERT INTO zorva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj)
VALUES (1, 'Frigorífico São Joaquim Ltda', 'São Joaquim', '31045678000114');
INSERT INTO zorva_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj)
VALUES (2, 'Distribuidora de Alimentos Vale Verde Ltda', 'Vale Verde', '60451239000100');

INSERT INTO zorva_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc)
VALUES (101, 'Cooperativa Agroindustrial Campo Aberto', 'Campo Aberto', '45987123000104');
INSERT INTO zorva_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, cgc)
VALUES (102, 'Abatedouro Rio Claro S.A.', 'Rio Claro', '72836451000174');

INSERT INTO zorva_mat.material (codigo_material, descricao, unidade) VALUES (5001, 'Corte traseiro bovino resfriado', 'KG');
INSERT INTO zorva_mat.material (codigo_material, descricao, unidade) VALUES (5002, 'Costela bovina congelada', 'KG');
INSERT INTO zorva_mat.material (codigo_material, descricao, unidade) VALUES (5003, 'Picanha bovina resfriada', 'KG');
INSERT INTO zorva_mat.material (codigo_material, descricao, unidade) VALUES (5004, 'Sobrecoxa de frango congelada', 'KG');

INSERT INTO zorva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
VALUES (3001, '10010', 'CORTE TRASEIRO BOVINO RESFRIADO', 5001);
INSERT INTO zorva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
VALUES (3002, '10020', 'COSTELA BOVINA CONGELADA', 5002);
INSERT INTO zorva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
VALUES (3003, '10030', 'PICANHA BOVINA RESFRIADA', 5003);
INSERT INTO zorva_ven.produto (sequencial_produto, codigo_produto, descricao, codigo_material)
VALUES (3004, '20010', 'SOBRECOXA DE FRANGO CONGELADA', 5004);

-- The supplier's own product codes: plain codes for the fixed-width and
-- semicolon files, five-digit codes for the 218-position files.
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (101, 5001, '1001');
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (101, 5002, '1002');
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (101, 5003, '1003');
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (101, 5001, '01001');
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (101, 5002, '01002');
INSERT INTO zorva_mat.material_fornecedor (codigo_fornecedor, codigo_material, codigo_material_fornecedor) VALUES (102, 5004, '7001');

INSERT INTO zorva_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada)
VALUES (10, 'Entrada por compra', 'ENT');
INSERT INTO zorva_mat.tipo_movimentacao (codigo_tipo_movimentacao, descricao, especie_relacionada)
VALUES (51, 'Recepção de importação de produtos', 'REC');

-- Company 1 receives imports and takes pallets apart when it reads the
-- shipping labels; company 2 has no movement type for imports yet.
INSERT INTO zorva_pcp.parametros (codigo_empresa, recepcao_importacao_produto, desmontar_pallet_ler_etq_exp) VALUES (1, 51, 1);
INSERT INTO zorva_pcp.parametros (codigo_empresa, recepcao_importacao_produto, desmontar_pallet_ler_etq_exp) VALUES (2, NULL, 0);

-- Company 1's integrations with trip monitoring and meat traceability: both
-- off, with placeholder addresses and no login or password. Company 2 has
-- no sales parameters.
INSERT INTO zorva_ven.parametros (codigo_empresa, utiliza_monitoramento_viagem, web_service_host, web_service_url,
  web_service_usuario, web_service_senha, caminho_exportacao_xml, codigo_cancelamento, tipo_monitoramento,
  layout_integracao, integra_safe_trace, host_safe_trace, url_safe_trace, usuario_safe_trace, senha_safe_trace,
  destinatario_safe_trace, id_auto_texto_safe_trace)
VALUES (1, 0, 'http://monitoramento.invalid', '/sivirafull/Service.asmx', NULL, NULL, NULL, NULL, NULL,
  NULL, 0, 'http://safetrace.invalid', '/LeitorCarnesWS', NULL, NULL, NULL, NULL);

-- Stock entry batches: one box still in stock, one already shipped.
INSERT INTO zorva_pcp.lote_entrada (id_lote_entrada, codigo_empresa, numero_caixa, sequencial_produto, peso, data_entrada, expedido, cancelado)
VALUES (1, 1, '0000000101', 3001, 20.500, '2026-01-05 08:00:00', 0, 0);
INSERT INTO zorva_pcp.lote_entrada (id_lote_entrada, codigo_empresa, numero_caixa, sequencial_produto, peso, data_entrada, expedido, cancelado)
VALUES (2, 1, '0000000102', 3002, 21.000, '2026-01-05 08:00:00', 1, 0);

-- Supplier integration of the cooperative: its species and age codes.
INSERT INTO zorva_ven.fornecedor_integracao (id_fornecedor_integracao, cnpj, descricao)
VALUES (1, '45987123000104', 'Cooperativa Agroindustrial Campo Aberto');
INSERT INTO zorva_pec.especie_gado_integra (id_especie_gado_integra, id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado, descricao)
VALUES (1, 1, 1, 10, 'Bovinos');
INSERT INTO zorva_pec.especie_gado_integra (id_especie_gado_integra, id_fornecedor_integracao, id_especie_gado_origem, id_especie_gado, descricao)
VALUES (2, 1, 2, 20, 'Bubalinos');
INSERT INTO zorva_pec.idade_integra (id_idade_integra, id_fornecedor_integracao, id_idade_origem, id_idade, descricao)
VALUES (1, 1, 1, 100, 'Até 24 meses');
INSERT INTO zorva_pec.idade_integra (id_idade_integra, id_fornecedor_integracao, id_idade_origem, id_idade, descricao)
VALUES (2, 1, 2, 200, 'De 24 a 36 meses');
INSERT INTO zorva_pec.idade_integra (id_idade_integra, id_fornecedor_integracao, id_idade_origem, id_idade, descricao)
VALUES (3, 1, 3, 300, 'Acima de 36 meses');

-- Database users: full rights and both companies for the working users,
-- a read-only user limited to company 1.
INSERT INTO zorva.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES ('ZORVA', 0, 0, 0);
INSERT INTO zorva.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES ('POSTGRES', 0, 0, 0);
INSERT INTO zorva.usuario_direito (usuario, no_insert, no_update, no_delete) VALUES ('CONSULTA', 1, 1, 1);
INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES ('ZORVA', 1);
INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES ('ZORVA', 2);
INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES ('POSTGRES', 1);
INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES ('POSTGRES', 2);
INSERT INTO zorva.usuario_empresa (usuario, codigo_empresa) VALUES ('CONSULTA', 1);

-- The user's texts for the most common database errors of both backends.
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('ORA-00001', 'ATENÇÃO! Registro já cadastrado. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('duplicate key value violates unique constraint', 'ATENÇÃO! Registro já cadastrado. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('UNIQUE constraint failed', 'ATENÇÃO! Registro já cadastrado. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('ORA-01400', 'ATENÇÃO! Existem campos obrigatórios não informados. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('violates not-null constraint', 'ATENÇÃO! Existem campos obrigatórios não informados. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('NOT NULL constraint failed', 'ATENÇÃO! Existem campos obrigatórios não informados. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('ORA-02292', 'ATENÇÃO! O registro possui dependências e não pode ser excluído. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('violates foreign key constraint', 'ATENÇÃO! O registro possui dependências e não pode ser excluído. Por favor verifique.');
INSERT INTO zorva.mensagem_erro (fragmento, mensagem) VALUES ('FOREIGN KEY constraint failed', 'ATENÇÃO! O registro possui dependências e não pode ser excluído. Por favor verifique.');
