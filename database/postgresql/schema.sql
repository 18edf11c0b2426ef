-- Reference database of the purchase-order parameters module, PostgreSQL 15.
-- Objects carry the upper-case names the Oracle-SQL translator quotes; package
-- members are functions whose name holds the dot ("PKG_VELKO.GET_EMPRESA").
-- Running this script again drops and recreates everything it owns.

SET client_min_messages = warning;

DROP FUNCTION IF EXISTS public."ORA_ROLE_CHALLENGE"();
DROP FUNCTION IF EXISTS public."ORA_SET_ROLE"(text, text);
DROP FUNCTION IF EXISTS public."ORA_ROLE_ENABLED"(text);
DROP FUNCTION IF EXISTS public."ORA_TO_CHAR"(numeric, text);
DROP FUNCTION IF EXISTS public."ORA_TO_DATE"(text, text);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(numeric);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(integer);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(bigint);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(double precision);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(text);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(timestamp);
DROP FUNCTION IF EXISTS public."ORA_TEXT"(timestamptz);
DROP FUNCTION IF EXISTS public."ORA_SUBSTR"(text, numeric);
DROP FUNCTION IF EXISTS public."ORA_SUBSTR"(text, numeric, numeric);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(interval);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(numeric);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(bigint);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(integer);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(double precision);
DROP FUNCTION IF EXISTS public."ORA_DIFFERENCE"(timestamp);
DROP FUNCTION IF EXISTS public."ORA_DATE_PLUS_DAYS"(timestamp, numeric) CASCADE;
DROP FUNCTION IF EXISTS public."ORA_DAYS_PLUS_DATE"(numeric, timestamp) CASCADE;
DROP FUNCTION IF EXISTS public."ORA_DATE_MINUS_DAYS"(timestamp, numeric) CASCADE;
DROP SCHEMA IF EXISTS "VELKO_PEC" CASCADE;
DROP SCHEMA IF EXISTS "VELKO_MAT" CASCADE;
DROP SCHEMA IF EXISTS "VELKO_FIN" CASCADE;
DROP SCHEMA IF EXISTS "VELKO_FIS" CASCADE;
DROP SCHEMA IF EXISTS "VELKO" CASCADE;

CREATE SCHEMA "VELKO";
CREATE SCHEMA "VELKO_FIS";
CREATE SCHEMA "VELKO_FIN";
CREATE SCHEMA "VELKO_MAT";
CREATE SCHEMA "VELKO_PEC";

-- ---------------------------------------------------------------------------
-- Session-private rows. A pid alone can be reused by a later backend, so the
-- hidden key also holds the backend's start time.
-- ---------------------------------------------------------------------------

CREATE FUNCTION "VELKO"."INICIO_SESSAO"() RETURNS timestamptz
LANGUAGE sql STABLE
AS $$ SELECT backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) $$;

CREATE TABLE "VELKO"."VELKO_SESSION_DADOS" (
  "SESSAO_PID"    INTEGER     NOT NULL DEFAULT pg_catalog.pg_backend_pid(),
  "SESSAO_INICIO" TIMESTAMPTZ NOT NULL DEFAULT "VELKO"."INICIO_SESSAO"(),
  "NAME"          VARCHAR(100),
  "C_VALUE"       VARCHAR(4000),
  "N_VALUE"       NUMERIC
);
CREATE INDEX "IX_VELKO_SESSION_DADOS" ON "VELKO"."VELKO_SESSION_DADOS" ("SESSAO_PID");

CREATE VIEW "VELKO"."VELKO_SESSION" AS
  SELECT "NAME", "C_VALUE", "N_VALUE"
    FROM "VELKO"."VELKO_SESSION_DADOS"
   WHERE "SESSAO_PID" = pg_catalog.pg_backend_pid()
     AND "SESSAO_INICIO" = "VELKO"."INICIO_SESSAO"();

-- ---------------------------------------------------------------------------
-- Users, rights and roles
-- ---------------------------------------------------------------------------

-- 1 in a NO_ column means the user lacks that right.
CREATE TABLE "VELKO"."USUARIO_PERMISSAO" (
  "USUARIO"   VARCHAR(30) NOT NULL,
  "NO_INSERT" NUMERIC     NOT NULL DEFAULT 1,
  "NO_UPDATE" NUMERIC     NOT NULL DEFAULT 1,
  "NO_DELETE" NUMERIC     NOT NULL DEFAULT 1,
  CONSTRAINT "PK_USUARIO_PERMISSAO" PRIMARY KEY ("USUARIO"),
  CONSTRAINT "CK_USUARIO_PERMISSAO_FLAGS"
    CHECK ("NO_INSERT" IN (0, 1) AND "NO_UPDATE" IN (0, 1) AND "NO_DELETE" IN (0, 1))
);

-- SHA-256 hex digest of each role's password; the loader writes the rows.
CREATE TABLE "VELKO"."ROLE_SENHA" (
  "ROLE" VARCHAR(30) NOT NULL,
  "HASH" VARCHAR(64) NOT NULL,
  CONSTRAINT "PK_ROLE_SENHA" PRIMARY KEY ("ROLE")
);

-- ---------------------------------------------------------------------------
-- Reference tables
-- ---------------------------------------------------------------------------

CREATE TABLE "VELKO_FIS"."EMPRESA" (
  "CODIGO_EMPRESA" NUMERIC      NOT NULL,
  "RAZAO_SOCIAL"   VARCHAR(100) NOT NULL,
  "NOME_FANTASIA"  VARCHAR(60),
  "LOGOTIPO"       BYTEA,
  CONSTRAINT "PK_EMPRESA" PRIMARY KEY ("CODIGO_EMPRESA")
);

CREATE TABLE "VELKO"."USUARIO_EMPRESA" (
  "USUARIO"        VARCHAR(30) NOT NULL,
  "CODIGO_EMPRESA" NUMERIC     NOT NULL,
  CONSTRAINT "PK_USUARIO_EMPRESA" PRIMARY KEY ("USUARIO", "CODIGO_EMPRESA"),
  CONSTRAINT "FK_USUARIO_EMPRESA_EMPRESA" FOREIGN KEY ("CODIGO_EMPRESA")
    REFERENCES "VELKO_FIS"."EMPRESA" ("CODIGO_EMPRESA") ON DELETE CASCADE
);

CREATE TABLE "VELKO_FIN"."ESPECIE_TITULO" (
  "SEQUENCIAL_ESPECIE_TITULO"      NUMERIC     NOT NULL,
  "CODIGO_ESPECIE"                 VARCHAR(5)  NOT NULL,
  "DESCRICAO"                      VARCHAR(60) NOT NULL,
  "CONTABILIZAR"                   NUMERIC,
  "CODIGO_FORNECEDOR"              NUMERIC,
  "OBRIGATORIO_RATEIO_CUSTO_PAGAR" NUMERIC,
  CONSTRAINT "PK_ESPECIE_TITULO" PRIMARY KEY ("SEQUENCIAL_ESPECIE_TITULO")
);

CREATE TABLE "VELKO_MAT"."NATUREZA_OPERACAO" (
  "CODIGO_NATUREZA_OPERACAO" NUMERIC      NOT NULL,
  "NOME"                     VARCHAR(100) NOT NULL,
  CONSTRAINT "PK_NATUREZA_OPERACAO" PRIMARY KEY ("CODIGO_NATUREZA_OPERACAO")
);

CREATE TABLE "VELKO_MAT"."CATEGORIA_NOTA_ENTRADA" (
  "SEQUENCIAL_CATEGORIA_ENTRADA" NUMERIC     NOT NULL,
  "DESCRICAO"                    VARCHAR(60) NOT NULL,
  "ATIVA"                        NUMERIC     NOT NULL DEFAULT 1,
  CONSTRAINT "PK_CATEGORIA_NOTA_ENTRADA" PRIMARY KEY ("SEQUENCIAL_CATEGORIA_ENTRADA")
);

CREATE TABLE "VELKO_MAT"."FORMA_PAGAMENTO" (
  "CODIGO_FORMA_PAGAMENTO" NUMERIC     NOT NULL,
  "DESCRICAO"              VARCHAR(60) NOT NULL,
  "DIAS"                   NUMERIC,
  CONSTRAINT "PK_FORMA_PAGAMENTO" PRIMARY KEY ("CODIGO_FORMA_PAGAMENTO")
);

CREATE TABLE "VELKO_MAT"."INTEGRACAO_API" (
  "ID_INTEGRACAO_API" NUMERIC      NOT NULL,
  "NOME"              VARCHAR(100) NOT NULL,
  CONSTRAINT "PK_INTEGRACAO_API" PRIMARY KEY ("ID_INTEGRACAO_API")
);

-- Process 2: supplier acceptance of future-market deals; 8: blocked property.
CREATE TABLE "VELKO"."AUTO_TEXTO" (
  "ID_AUTO_TEXTO"           NUMERIC      NOT NULL,
  "NOME"                    VARCHAR(100) NOT NULL,
  "ID_PROCESSO_NOTIFICACAO" NUMERIC      NOT NULL,
  CONSTRAINT "PK_AUTO_TEXTO" PRIMARY KEY ("ID_AUTO_TEXTO")
);

-- ---------------------------------------------------------------------------
-- Parameter sets and their payment forms
-- ---------------------------------------------------------------------------

-- The auto-text columns have no foreign key: the list keeps a set whose
-- auto-text is unknown, and the screens check the process number themselves.
CREATE TABLE "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" (
  "ID_PARAMETRO_ORDEM_COMPRA_GADO" NUMERIC NOT NULL,
  "CODIGO_EMPRESA"                 NUMERIC NOT NULL,
  "SEQUENCIAL_ESPECIE_TITULO"      NUMERIC NOT NULL,
  "UNIDADE_COMPRA"                 VARCHAR(2),
  "VISUALIZA_COMPRA_TRANSFERENCIA" NUMERIC,
  "UTILIZA_LIBERACAO_PRECO"        NUMERIC,
  "PROGRAMA_BONUS"                 NUMERIC,
  "VALIDA_CADAST_AMBIENTAL_RURAL"  NUMERIC,
  "INFORMAR_COMPRADOR_OC"          NUMERIC,
  "CONTROLE_DESCONTO"              NUMERIC,
  "CONTA_BANCARIA_FAVORECIDO"      NUMERIC,
  "UTILIZA_FECHAMENTO_PREVISAO"    NUMERIC,
  "VISUALIZA_NEGOCIACAO_PESO_VIVO" NUMERIC,
  "SEGMENTAR_ACERTO_VIVO_DESTINO"  NUMERIC,
  "NEGOCIACAO_PESO_VIVO_LOTE"      NUMERIC,
  "ACERTO_POR_IDADE_ANIMAL"        NUMERIC,
  "WORKFLOW_TABELA_PRECO"          NUMERIC,
  "INFORMAR_GUIA_RECOLHIMENTO"     NUMERIC,
  "CATEGORIA_ENTRADA_CT"           NUMERIC NOT NULL,
  "NATUREZA_OPERACAO_CT"           NUMERIC,
  "VALIDAR_COTA_OC"                NUMERIC,
  "VALIDAR_COTA_METODO"            VARCHAR(1),
  "COTA_ABATE_DATA_DIGITACAO"      NUMERIC,
  "APROVACAO_PRECO_ACIMA_WF"       NUMERIC,
  "INFORMAR_PRECO_TABELA_OC"       NUMERIC,
  "PRECO_TABELA_ESPECIE_DIF_OC"    NUMERIC,
  "UTILIZA_CONTRATO_MP"            NUMERIC,
  "OBRIGAT_NUMERO_MONITORAMENTO"   NUMERIC,
  "UTILIZA_INTEGRACAO_NICEPLANET"  NUMERIC,
  "NICEPLANET_ID_API"              NUMERIC,
  "NICEPLANET_CODIGO_UNIDADE"      VARCHAR(50),
  "ID_AUTO_TEXTO_PROPRIEDADE"      NUMERIC,
  "EMAIL_DEST_BLOQ_PROPRIEDADE"    VARCHAR(1000),
  "ACEITE_NEGOCIACAO_FUTURA"       NUMERIC,
  "URL_CRIPTOGRAFIA_ACEITE_OC"     VARCHAR(500),
  "URL_PROCESSO_WEB_ACEITE_OC"     VARCHAR(500),
  "ID_AUTO_TEXTO_ACEITE_OC"        NUMERIC,
  "TERMO_DE_ACEITE"                TEXT,
  "EXIBICAO_ASSESSOR_RECEBIMENTO"  VARCHAR(1),
  CONSTRAINT "PK_PARAMETRO_ORDEM_COMPRA_GADO" PRIMARY KEY ("ID_PARAMETRO_ORDEM_COMPRA_GADO"),
  CONSTRAINT "UK_POCG_EMPRESA" UNIQUE ("CODIGO_EMPRESA"),
  CONSTRAINT "FK_POCG_EMPRESA" FOREIGN KEY ("CODIGO_EMPRESA")
    REFERENCES "VELKO_FIS"."EMPRESA" ("CODIGO_EMPRESA"),
  CONSTRAINT "FK_POCG_ESPECIE_TITULO" FOREIGN KEY ("SEQUENCIAL_ESPECIE_TITULO")
    REFERENCES "VELKO_FIN"."ESPECIE_TITULO" ("SEQUENCIAL_ESPECIE_TITULO"),
  CONSTRAINT "FK_POCG_CATEGORIA_ENTRADA" FOREIGN KEY ("CATEGORIA_ENTRADA_CT")
    REFERENCES "VELKO_MAT"."CATEGORIA_NOTA_ENTRADA" ("SEQUENCIAL_CATEGORIA_ENTRADA"),
  CONSTRAINT "FK_POCG_NATUREZA_OPERACAO" FOREIGN KEY ("NATUREZA_OPERACAO_CT")
    REFERENCES "VELKO_MAT"."NATUREZA_OPERACAO" ("CODIGO_NATUREZA_OPERACAO"),
  CONSTRAINT "FK_POCG_INTEGRACAO_API" FOREIGN KEY ("NICEPLANET_ID_API")
    REFERENCES "VELKO_MAT"."INTEGRACAO_API" ("ID_INTEGRACAO_API")
);

-- No foreign key on CODIGO_FORMA_PAGAMENTO: a code that is missing from
-- FORMA_PAGAMENTO (or no code at all) must still be storable.
CREATE TABLE "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" (
  "ID_PARAMETRO_FORMA_PAGAMENTO"   NUMERIC NOT NULL,
  "ID_PARAMETRO_ORDEM_COMPRA_GADO" NUMERIC NOT NULL,
  "CODIGO_FORMA_PAGAMENTO"         NUMERIC,
  "PORCENTAGEM"                    NUMERIC,
  "SEQUENCIAL_ESPECIE_TITULO"      NUMERIC,
  CONSTRAINT "PK_PARAMETRO_FORMA_PAGAMENTO" PRIMARY KEY ("ID_PARAMETRO_FORMA_PAGAMENTO"),
  CONSTRAINT "FK_PFP_PARAMETRO" FOREIGN KEY ("ID_PARAMETRO_ORDEM_COMPRA_GADO")
    REFERENCES "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO" ("ID_PARAMETRO_ORDEM_COMPRA_GADO")
    ON DELETE CASCADE,
  CONSTRAINT "FK_PFP_ESPECIE_TITULO" FOREIGN KEY ("SEQUENCIAL_ESPECIE_TITULO")
    REFERENCES "VELKO_FIN"."ESPECIE_TITULO" ("SEQUENCIAL_ESPECIE_TITULO")
);
CREATE INDEX "IX_PFP_PARAMETRO" ON "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO" ("ID_PARAMETRO_ORDEM_COMPRA_GADO");

-- Seed keys stay below 1000.
CREATE SEQUENCE "VELKO_PEC"."SQ_PARAMETRO_ORDEM_COMPRA_GADO" START WITH 1000;
CREATE SEQUENCE "VELKO_PEC"."SQ_PARAMETRO_FORMA_PAGAMENTO" START WITH 1000;

-- ---------------------------------------------------------------------------
-- Change history of the sets, an addition to the customer's database: one row
-- per column that a save of a set or of one of its payment forms changed. No
-- foreign key to the set: the history of a deleted set stays.
-- ---------------------------------------------------------------------------

CREATE TABLE "VELKO_PEC"."HISTORICO_PARAMETRO_OC" (
  "ID_HISTORICO_PARAMETRO_OC"      NUMERIC       NOT NULL,
  "ID_PARAMETRO_ORDEM_COMPRA_GADO" NUMERIC       NOT NULL,
  "TABELA"                         VARCHAR(30)   NOT NULL,
  "CHAVE"                          NUMERIC       NOT NULL,
  "OPERACAO"                       VARCHAR(1)    NOT NULL,
  "CAMPO"                          VARCHAR(30)   NOT NULL,
  "VALOR_ANTERIOR"                 TEXT,
  "VALOR_NOVO"                     TEXT,
  "USUARIO"                        VARCHAR(30)   NOT NULL,
  "DATA_HORA"                      TIMESTAMP(0)  NOT NULL,
  CONSTRAINT "PK_HISTORICO_PARAMETRO_OC" PRIMARY KEY ("ID_HISTORICO_PARAMETRO_OC"),
  CONSTRAINT "CK_HPOC_OPERACAO" CHECK ("OPERACAO" IN ('I', 'A', 'E'))
);
CREATE INDEX "IX_HPOC_PARAMETRO" ON "VELKO_PEC"."HISTORICO_PARAMETRO_OC" ("ID_PARAMETRO_ORDEM_COMPRA_GADO");
CREATE SEQUENCE "VELKO_PEC"."SQ_HISTORICO_PARAMETRO_OC";

-- ---------------------------------------------------------------------------
-- Accounting-posting inconsistencies: session-private like VELKO_SESSION,
-- because the module reads them all and then empties the table.
-- ---------------------------------------------------------------------------

CREATE TABLE "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" (
  "SESSAO_PID"     INTEGER     NOT NULL DEFAULT pg_catalog.pg_backend_pid(),
  "SESSAO_INICIO"  TIMESTAMPTZ NOT NULL DEFAULT "VELKO"."INICIO_SESSAO"(),
  "CODIGO_EMPRESA" NUMERIC,
  "DATA"           TIMESTAMP(0),
  "CHAVE"          NUMERIC,
  "ESPECIE"        VARCHAR(30),
  "DOCUMENTO"      VARCHAR(60),
  "DESCRICAO_ERRO" VARCHAR(4000)
);
CREATE INDEX "IX_INCONSISTENCIA_CONTABILIZACAO" ON "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" ("SESSAO_PID");

CREATE VIEW "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO" AS
  SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
    FROM "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS"
   WHERE "SESSAO_PID" = pg_catalog.pg_backend_pid()
     AND "SESSAO_INICIO" = "VELKO"."INICIO_SESSAO"();

-- Where a failed posting leaves its inconsistencies until they are recorded.
CREATE TABLE "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE_DADOS"
  (LIKE "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO_DADOS" INCLUDING DEFAULTS);
CREATE INDEX "IX_INCONSISTENCIA_CONTABIL_PENDENTE" ON "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE_DADOS" ("SESSAO_PID");

CREATE VIEW "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE" AS
  SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
    FROM "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE_DADOS"
   WHERE "SESSAO_PID" = pg_catalog.pg_backend_pid()
     AND "SESSAO_INICIO" = "VELKO"."INICIO_SESSAO"();

-- ---------------------------------------------------------------------------
-- PKG_VELKO: current company and the user's rights
-- ---------------------------------------------------------------------------

-- A custom setting lives as long as the database session, like a package
-- variable (a rolled-back transaction restores its former value).
CREATE FUNCTION "VELKO"."PKG_VELKO.SET_EMPRESA"(p_empresa numeric) RETURNS void
LANGUAGE sql VOLATILE
AS $$ SELECT pg_catalog.set_config('velko.empresa', COALESCE(p_empresa::text, ''), false) $$;

-- The layer binds the company as floating point, which PostgreSQL does not
-- turn into numeric by itself.
CREATE FUNCTION "VELKO"."PKG_VELKO.SET_EMPRESA"(p_empresa double precision) RETURNS void
LANGUAGE sql VOLATILE
AS $$ SELECT "VELKO"."PKG_VELKO.SET_EMPRESA"(p_empresa::numeric) $$;

CREATE FUNCTION "VELKO"."PKG_VELKO.GET_EMPRESA"() RETURNS numeric
LANGUAGE sql STABLE
AS $$ SELECT NULLIF(pg_catalog.current_setting('velko.empresa', true), '')::numeric $$;

-- The rights tables are not readable by users; these functions read them for
-- the session user, whatever role the caller currently plays. The user name
-- takes the column's collation: under the name type's own collation the
-- primary key could not be used, and the list of sets would read the whole
-- index once per company.
CREATE FUNCTION "VELKO"."PKG_VELKO.DIREITO_AUSENTE"(p_direito text) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT COALESCE((SELECT CASE p_direito WHEN 'INSERT' THEN p."NO_INSERT"
                                         WHEN 'UPDATE' THEN p."NO_UPDATE"
                                         WHEN 'DELETE' THEN p."NO_DELETE" END
                     FROM "VELKO"."USUARIO_PERMISSAO" p
                    WHERE p."USUARIO" = upper(session_user) COLLATE "default"), 1)
$$;

CREATE FUNCTION "VELKO"."PKG_VELKO.GET_NO_INSERT"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "VELKO"."PKG_VELKO.DIREITO_AUSENTE"('INSERT') $$;

CREATE FUNCTION "VELKO"."PKG_VELKO.GET_NO_UPDATE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "VELKO"."PKG_VELKO.DIREITO_AUSENTE"('UPDATE') $$;

CREATE FUNCTION "VELKO"."PKG_VELKO.GET_NO_DELETE"() RETURNS numeric
LANGUAGE sql STABLE AS $$ SELECT "VELKO"."PKG_VELKO.DIREITO_AUSENTE"('DELETE') $$;

CREATE FUNCTION "VELKO"."PERMISSAO_EMPRESA"(p_codigo numeric) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM "VELKO"."USUARIO_EMPRESA" u
                            WHERE u."USUARIO" = upper(session_user) COLLATE "default"
                              AND u."CODIGO_EMPRESA" = p_codigo)
              THEN 1 ELSE 0 END::numeric
$$;

-- The companies PERMISSAO_EMPRESA answers 1 for, as a set: the layer turns
-- "PERMISSAO_EMPRESA(x) = 1" into a membership test of this view, which the
-- planner joins instead of calling the function once per row. The barrier
-- keeps other users' rows from reaching any function of the caller's query.
-- DISTINCT changes no answer (the key is user and company) but tells the
-- planner the set is unique and ordered by company as the key index reads it,
-- so a list in company order merges with it row by row instead of first
-- collecting and sorting the whole set (which it cannot probe per row: the
-- numeric comparison is not leakproof).
CREATE VIEW "VELKO"."PERMISSAO_EMPRESA_CONJUNTO" WITH (security_barrier) AS
  SELECT DISTINCT u."CODIGO_EMPRESA" AS "ARGUMENTO"
    FROM "VELKO"."USUARIO_EMPRESA" u
   WHERE u."USUARIO" = upper(session_user) COLLATE "default";

CREATE FUNCTION "VELKO"."SET_NLS_PARAMETERS"() RETURNS void
LANGUAGE sql VOLATILE
AS $$ SELECT pg_catalog.set_config('DateStyle', 'ISO, DMY', false) $$;

-- ---------------------------------------------------------------------------
-- PKG_ERRO: raw database messages turned into short texts for users.
-- The rules match PostgreSQL's, SQLite's and Oracle's wording; the SQLite
-- extension carries the same table. %1 takes the first captured group.
-- ---------------------------------------------------------------------------

-- The raw text without the driver's decoration: detail, hint and context
-- lines, the statement echo, Oracle's call stack, the severity prefix and the
-- number of an application error.
CREATE FUNCTION "VELKO"."PKG_ERRO.TEXTO_LIMPO"(p_bruta text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  linha  text;
  limpas text[] := '{}';
BEGIN
  FOREACH linha IN ARRAY regexp_split_to_array(p_bruta, '\r?\n') LOOP
    CONTINUE WHEN linha ~* '^\s*(?:(?:DETAIL|HINT|CONTEXT|QUERY|STATEMENT|LOCATION):|LINE [0-9]+:|PL/pgSQL function|\^\s*$)|ORA-06512';
    linha := regexp_replace(linha, '^\s*(?:ERROR|FATAL|PANIC):\s*', '', 'i');
    linha := regexp_replace(linha, '^\s*ORA-20[0-9]{3}:\s*', '', 'i');
    linha := regexp_replace(linha, '^\s+|\s+$', '', 'g');
    CONTINUE WHEN linha = '';
    limpas := limpas || linha;
  END LOOP;
  RETURN array_to_string(limpas, E'\n');
END
$$;

CREATE FUNCTION "VELKO"."PKG_ERRO.MENSAGEM_ERRO"(p_bruta text) RETURNS text
LANGUAGE plpgsql STABLE
AS $$
DECLARE
  -- The session's language: the layer sets velko.language (1 pt, 2 es, 3 en) on connecting.
  idioma text := COALESCE(current_setting('velko.language', true), '1');
  regra  record;
  achado text[];
BEGIN
  IF p_bruta IS NULL THEN
    RETURN NULL;
  END IF;
  FOR regra IN
    SELECT r.padrao, r.portugues, r.espanhol, r.ingles FROM (VALUES
      (1, 'ORA-00001|duplicate key value violates unique constraint|UNIQUE constraint failed|PRIMARY KEY must be unique',
          'Registro já existe. Verifique os dados informados.',
          'El registro ya existe. Verifique los datos informados.',
          'The record already exists. Check the data entered.'),
      (2, 'ORA-02291|insert or update on table .* violates foreign key constraint',
          'Registro relacionado não encontrado. Verifique os códigos informados.',
          'Registro relacionado no encontrado. Verifique los códigos informados.',
          'Related record not found. Check the codes entered.'),
      (3, 'ORA-02292|update or delete on table .* violates foreign key constraint',
          'Registro possui dependentes e não pode ser excluído ou alterado.',
          'El registro tiene dependientes y no puede ser borrado ni modificado.',
          'The record has dependent records and cannot be deleted or changed.'),
      (4, 'FOREIGN KEY constraint failed',
          'Registro relacionado não encontrado ou registro com dependentes.',
          'Registro relacionado no encontrado o registro con dependientes.',
          'Related record not found, or the record has dependent records.'),
      (5, 'ORA-014(?:00|07)[^(]*\(.*"([^"]+)"\)',
          'Campo obrigatório não informado: %1.', 'Campo obligatorio no informado: %1.', 'Required field not filled in: %1.'),
      (6, 'null value in column "([^"]+)"',
          'Campo obrigatório não informado: %1.', 'Campo obligatorio no informado: %1.', 'Required field not filled in: %1.'),
      (7, 'NOT NULL constraint failed: \S*\.([A-Za-z0-9_$#]+)',
          'Campo obrigatório não informado: %1.', 'Campo obligatorio no informado: %1.', 'Required field not filled in: %1.'),
      (8, 'ORA-01400|ORA-01407|violates not-null constraint|NOT NULL constraint failed',
          'Campo obrigatório não informado.', 'Campo obligatorio no informado.', 'Required field not filled in.'),
      (9, 'ORA-12899|ORA-01401|value too long for type|CHECK constraint failed: TAMANHO_MAXIMO_',
          'Valor informado excede o tamanho máximo do campo.',
          'El valor informado excede el tamaño máximo del campo.',
          'The value entered exceeds the field''s maximum size.'),
      (10, 'ORA-03113|ORA-03114|ORA-03135|server closed the connection unexpectedly|no connection to the server|terminating connection due to|connection to server .* failed|could not connect to server|could not receive data from server|could not send data to server|SSL connection has been closed unexpectedly',
          'Conexão com o banco de dados perdida. Conecte-se novamente.',
          'Se perdió la conexión con la base de datos. Conéctese nuevamente.',
          'The connection to the database was lost. Connect again.'),
      (11, 'ORA-00054|ORA-30006|ORA-00060|canceling statement due to lock timeout|could not obtain lock on row|deadlock detected|database is locked|database table is locked',
          'Os dados estão bloqueados por outro usuário. Nada foi gravado e seus valores foram mantidos; tente gravar novamente em instantes.',
          'Los datos están bloqueados por otro usuario. No se grabó nada y sus valores se mantuvieron; intente grabar nuevamente en unos instantes.',
          'The data is locked by another user. Nothing was saved and your values were kept; try saving again in a moment.'),
      (12, 'changed by another user',
          'O registro foi alterado ou excluído por outro usuário depois de lido. Nada foi gravado e seus valores foram mantidos; recarregue o registro para ver os dados atuais.',
          'Otro usuario modificó o borró el registro después de leído. No se grabó nada y sus valores se mantuvieron; recargue el registro para ver los datos actuales.',
          'Another user changed or deleted the record after it was read. Nothing was saved and your values were kept; reload the record to see the current data.')
    ) AS r(ordem, padrao, portugues, espanhol, ingles)
    ORDER BY r.ordem
  LOOP
    achado := regexp_match(p_bruta, regra.padrao, 'i');
    IF achado IS NOT NULL THEN
      RETURN replace(CASE idioma WHEN '2' THEN regra.espanhol WHEN '3' THEN regra.ingles ELSE regra.portugues END,
                     '%1', COALESCE(achado[1], ''));
    END IF;
  END LOOP;
  RETURN "VELKO"."PKG_ERRO.TEXTO_LIMPO"(p_bruta);
END
$$;

-- ---------------------------------------------------------------------------
-- PKG_INCONSISTENCIA_CONTABIL
-- ---------------------------------------------------------------------------

CREATE FUNCTION "VELKO_FIS"."PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA"() RETURNS void
LANGUAGE sql VOLATILE
AS $$
  INSERT INTO "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO"
         ("CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO")
  SELECT "CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO"
    FROM "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE"
$$;

CREATE FUNCTION "VELKO_FIS"."PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA"() RETURNS void
LANGUAGE sql VOLATILE
AS $$ DELETE FROM "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE" $$;

-- ---------------------------------------------------------------------------
-- Password-protected roles. The password never reaches the server: the
-- session asks for a one-time challenge and answers with the HMAC-SHA256 of
-- the challenge keyed with the hex digest of the password, which the server
-- computes again from ROLE_SENHA. No statement, and so no server log, holds the
-- password, and a logged answer does not serve another challenge. Enabling a
-- role replaces the enabled role, as Oracle's SET ROLE does.
-- ---------------------------------------------------------------------------

-- Each session's last challenge and enabled role; only the functions below,
-- which run as the owner, read and write it.
CREATE TABLE "VELKO"."ROLE_SESSAO" (
  "SESSAO_PID"    INTEGER     NOT NULL,
  "SESSAO_INICIO" TIMESTAMPTZ NOT NULL,
  "DESAFIO"       VARCHAR(64),
  "ROLE"          VARCHAR(30),
  CONSTRAINT "PK_ROLE_SESSAO" PRIMARY KEY ("SESSAO_PID")
);

CREATE FUNCTION "VELKO"."HMAC_SHA256"(p_chave bytea, p_mensagem bytea) RETURNS bytea
LANGUAGE plpgsql IMMUTABLE STRICT
AS $$
DECLARE
  chave   bytea := p_chave;
  interna bytea;
  externa bytea;
BEGIN
  IF length(chave) > 64 THEN
    chave := sha256(chave);
  END IF;
  chave := chave || decode(repeat('00', 64 - length(chave)), 'hex');
  interna := chave;
  externa := chave;
  FOR i IN 0..63 LOOP
    interna := set_byte(interna, i, get_byte(chave, i) # 54);  -- 0x36
    externa := set_byte(externa, i, get_byte(chave, i) # 92);  -- 0x5c
  END LOOP;
  RETURN sha256(externa || sha256(interna || p_mensagem));
END
$$;

CREATE FUNCTION public."ORA_ROLE_CHALLENGE"() RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  desafio text := replace(gen_random_uuid()::text, '-', '');
BEGIN
  -- A later backend with the same pid starts without a role.
  INSERT INTO "VELKO"."ROLE_SESSAO" AS s ("SESSAO_PID", "SESSAO_INICIO", "DESAFIO")
  VALUES (pg_backend_pid(), "VELKO"."INICIO_SESSAO"(), desafio)
  ON CONFLICT ("SESSAO_PID") DO UPDATE
     SET "DESAFIO" = EXCLUDED."DESAFIO",
         "ROLE" = CASE WHEN s."SESSAO_INICIO" = EXCLUDED."SESSAO_INICIO" THEN s."ROLE" END,
         "SESSAO_INICIO" = EXCLUDED."SESSAO_INICIO";
  RETURN desafio;
END
$$;

CREATE FUNCTION public."ORA_SET_ROLE"(p_papel text, p_resposta text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  desafio  text;
  esperado text;
BEGIN
  SELECT s."DESAFIO" INTO desafio
    FROM "VELKO"."ROLE_SESSAO" s
   WHERE s."SESSAO_PID" = pg_backend_pid() AND s."SESSAO_INICIO" = "VELKO"."INICIO_SESSAO"();
  SELECT lower(r."HASH") INTO esperado
    FROM "VELKO"."ROLE_SENHA" r
   WHERE r."ROLE" = upper(p_papel);
  IF desafio IS NULL OR esperado IS NULL OR p_resposta IS NULL
     OR p_resposta <> encode("VELKO"."HMAC_SHA256"(convert_to(esperado, 'UTF8'), convert_to(desafio, 'UTF8')), 'hex') THEN
    RAISE EXCEPTION 'ORA-01979: senha inválida ou ausente para a função'
      USING ERRCODE = 'invalid_password';
  END IF;
  -- A challenge is answered once.
  UPDATE "VELKO"."ROLE_SESSAO" s
     SET "DESAFIO" = NULL, "ROLE" = upper(p_papel)
   WHERE s."SESSAO_PID" = pg_backend_pid();
END
$$;

CREATE FUNCTION public."ORA_ROLE_ENABLED"(p_papel text) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM "VELKO"."ROLE_SESSAO" s
                            WHERE s."SESSAO_PID" = pg_backend_pid()
                              AND s."SESSAO_INICIO" = "VELKO"."INICIO_SESSAO"()
                              AND s."ROLE" = upper(p_papel))
              THEN 1 ELSE 0 END::numeric
$$;

-- ---------------------------------------------------------------------------
-- Oracle built-ins that the translator calls where PostgreSQL's own differ.
-- They live in schema public, beside ORA_SET_ROLE.
-- ---------------------------------------------------------------------------

-- TO_CHAR of a number: a value too wide for its format is #, as many as the
-- format and its sign take, where PostgreSQL marks only the digits.
-- A single expression, as stable as to_char, so that the planner inlines it.
CREATE FUNCTION public."ORA_TO_CHAR"(p_numero numeric, p_formato text) RETURNS text
LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN strpos(to_char(p_numero, p_formato), '#') > 0
              THEN repeat('#', length(regexp_replace(p_formato, '^fm', '', 'i')) + 1)
              ELSE to_char(p_numero, p_formato) END
$$;

-- TO_DATE: the date and time as written. An Oracle DATE has no time zone, so
-- the text is read in UTC, where no clock change skips an hour (midnight of
-- 04/11/2018 does not exist in São Paulo). Oracle reads the text to its end:
-- a number or word left after the format's last element is an error, which
-- to_timestamp would ignore.
CREATE FUNCTION public."ORA_TO_DATE"(p_texto text, p_formato text) RETURNS timestamp
LANGUAGE plpgsql STABLE STRICT SET timezone TO 'UTC'
AS $$
BEGIN
  IF (SELECT count(*) FROM regexp_matches(p_texto, '[0-9]+|[[:alpha:]]+', 'g'))
     > (SELECT count(*) FROM regexp_matches(regexp_replace(p_formato, 'HH(12|24)', 'HH', 'gi'), '[0-9]+|[[:alpha:]]+', 'g'))
  THEN
    RAISE EXCEPTION 'ORA-01830: date format picture ends before converting entire input string';
  END IF;
  RETURN CAST(to_timestamp(p_texto, p_formato) AS timestamp(0));
END
$$;

-- A value as Oracle writes it where it converts it to text (||, LIKE, TO_CHAR
-- without a format): a number in its shortest form, 12.50 as 12.5, 0.5 as .5
-- and -0.5 as -.5, whatever the scale of its column. One expression each, so
-- that the planner inlines them; a text stays the same text.
CREATE FUNCTION public."ORA_TEXT"(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$
  SELECT CASE WHEN p_valor <> 0 AND abs(p_valor) < 1 THEN replace(CAST(trim_scale(p_valor) AS text), '0.', '.')
              ELSE CAST(trim_scale(p_valor) AS text) END
$$;
CREATE FUNCTION public."ORA_TEXT"(p_valor integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE FUNCTION public."ORA_TEXT"(p_valor bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE FUNCTION public."ORA_TEXT"(p_valor double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public."ORA_TEXT"(CAST(p_valor AS numeric)) $$;
CREATE FUNCTION public."ORA_TEXT"(p_valor text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT p_valor $$;
CREATE FUNCTION public."ORA_TEXT"(p_valor timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE FUNCTION public."ORA_TEXT"(p_valor timestamptz) RETURNS text
LANGUAGE sql STABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;

-- SUBSTR: position 0 is 1, a negative position counts from the end; a length
-- below 1, a position outside the text and an empty result give NULL.
CREATE FUNCTION public."ORA_SUBSTR"(p_texto text, p_inicio numeric, p_tamanho numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$
  SELECT CASE WHEN c.inicio < 1 OR c.inicio > c.total OR trunc(p_tamanho) < 1 THEN NULL
              ELSE NULLIF(substr(p_texto, c.inicio::integer, LEAST(trunc(p_tamanho), c.total)::integer), '') END
    FROM (SELECT length(p_texto) AS total,
                 CASE WHEN trunc(p_inicio) < 0 THEN length(p_texto) + trunc(p_inicio) + 1
                      WHEN trunc(p_inicio) = 0 THEN 1
                      ELSE trunc(p_inicio) END AS inicio) c
$$;

CREATE FUNCTION public."ORA_SUBSTR"(p_texto text, p_inicio numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_SUBSTR"(p_texto, p_inicio, length(p_texto)) $$;

-- Date arithmetic in days, to the second: date + days, days + date, date - days.
CREATE FUNCTION public."ORA_DATE_PLUS_DAYS"(p_data timestamp, p_dias numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT p_data + make_interval(secs => round(p_dias * 86400)::double precision) $$;

CREATE FUNCTION public."ORA_DAYS_PLUS_DATE"(p_dias numeric, p_data timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_DATE_PLUS_DAYS"(p_data, p_dias) $$;

CREATE FUNCTION public."ORA_DATE_MINUS_DAYS"(p_data timestamp, p_dias numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_DATE_PLUS_DAYS"(p_data, -p_dias) $$;

CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public."ORA_DATE_PLUS_DAYS");
CREATE OPERATOR public.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = public."ORA_DAYS_PLUS_DATE");
CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public."ORA_DATE_MINUS_DAYS");

-- The difference a - b as Oracle gives it. PostgreSQL gives the difference of
-- two dates as an interval, Oracle as a number of days; the differences of
-- numbers and a date minus days pass through.
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca interval) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT extract(epoch FROM p_diferenca) / 86400 $$;
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE FUNCTION public."ORA_DIFFERENCE"(p_diferenca timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;

-- ---------------------------------------------------------------------------
-- Privileges: every login may use the module's tables, views and sequences;
-- the rights and password tables stay with the owner and are read through
-- the functions above.
-- ---------------------------------------------------------------------------

GRANT USAGE ON SCHEMA "VELKO", "VELKO_FIS", "VELKO_FIN", "VELKO_MAT", "VELKO_PEC" TO PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON
      "VELKO_FIS"."EMPRESA", "VELKO_FIN"."ESPECIE_TITULO",
      "VELKO_MAT"."NATUREZA_OPERACAO", "VELKO_MAT"."CATEGORIA_NOTA_ENTRADA",
      "VELKO_MAT"."FORMA_PAGAMENTO", "VELKO_MAT"."INTEGRACAO_API", "VELKO"."AUTO_TEXTO",
      "VELKO_PEC"."PARAMETRO_ORDEM_COMPRA_GADO", "VELKO_PEC"."PARAMETRO_FORMA_PAGAMENTO",
      "VELKO"."VELKO_SESSION", "VELKO_FIS"."INCONSISTENCIA_CONTABILIZACAO",
      "VELKO_FIS"."INCONSISTENCIA_CONTABIL_PENDENTE" TO PUBLIC;
GRANT SELECT ON "VELKO"."PERMISSAO_EMPRESA_CONJUNTO" TO PUBLIC;
GRANT USAGE, SELECT ON SEQUENCE "VELKO_PEC"."SQ_PARAMETRO_ORDEM_COMPRA_GADO",
                                "VELKO_PEC"."SQ_PARAMETRO_FORMA_PAGAMENTO",
                                "VELKO_PEC"."SQ_HISTORICO_PARAMETRO_OC" TO PUBLIC;
-- The history is written and read, never changed.
GRANT SELECT, INSERT ON "VELKO_PEC"."HISTORICO_PARAMETRO_OC" TO PUBLIC;
