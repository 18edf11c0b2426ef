-- The database layer's objects on PostgreSQL 15: the Oracle built-ins, date
-- operators and role functions that the layer's translated SQL calls, all in
-- schema public under names starting with ORA_.
--
-- Installs or upgrades these objects and nothing else, in one transaction, so
-- it is safe to run again on a database in use: no table of the application
-- and no row is touched. The installed version is what ORA_LAYER_VERSION()
-- answers; the layer refuses to work with another one and names this script.
-- Run it as the owner of the database (or a role that may create in public):
--   psql -v ON_ERROR_STOP=1 -d <database> -f layer.sql
-- The digests of the role passwords stay in the application's table
-- "VELKO"."ROLE_SENHA", which ORA_SET_ROLE reads when it is called.

SET client_min_messages = warning;
BEGIN;

-- Two administrators running it at once take turns; an older script does not
-- replace the objects of a newer version (the number is the one at the end).
DO $$
DECLARE
  instalada integer;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtext('ORA_LAYER'));
  IF to_regprocedure('public."ORA_LAYER_VERSION"()') IS NOT NULL THEN
    EXECUTE 'SELECT public."ORA_LAYER_VERSION"()' INTO instalada;
    IF instalada > 2 THEN  -- the version at the end of this script
      RAISE EXCEPTION 'layer.sql installs version 2 of the layer; this database holds version %', instalada;
    END IF;
  END IF;
END
$$;

-- Start time of the backend: with its pid, it names a server session, since a
-- pid alone can be reused by a later backend.
CREATE OR REPLACE FUNCTION public."ORA_SESSION_START"() RETURNS timestamptz
LANGUAGE sql STABLE
AS $$ SELECT backend_start FROM pg_catalog.pg_stat_get_activity(pg_catalog.pg_backend_pid()) $$;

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
CREATE TABLE IF NOT EXISTS public."ORA_ROLE_SESSION" (
  "SESSAO_PID"    INTEGER     NOT NULL,
  "SESSAO_INICIO" TIMESTAMPTZ NOT NULL,
  "DESAFIO"       VARCHAR(64),
  "ROLE"          VARCHAR(30),
  CONSTRAINT "PK_ORA_ROLE_SESSION" PRIMARY KEY ("SESSAO_PID")
);

CREATE OR REPLACE FUNCTION public."ORA_HMAC_SHA256"(p_chave bytea, p_mensagem bytea) RETURNS bytea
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

CREATE OR REPLACE FUNCTION public."ORA_ROLE_CHALLENGE"() RETURNS text
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  desafio text := replace(gen_random_uuid()::text, '-', '');
BEGIN
  -- A later backend with the same pid starts without a role.
  INSERT INTO public."ORA_ROLE_SESSION" AS s ("SESSAO_PID", "SESSAO_INICIO", "DESAFIO")
  VALUES (pg_backend_pid(), public."ORA_SESSION_START"(), desafio)
  ON CONFLICT ("SESSAO_PID") DO UPDATE
     SET "DESAFIO" = EXCLUDED."DESAFIO",
         "ROLE" = CASE WHEN s."SESSAO_INICIO" = EXCLUDED."SESSAO_INICIO" THEN s."ROLE" END,
         "SESSAO_INICIO" = EXCLUDED."SESSAO_INICIO";
  RETURN desafio;
END
$$;

CREATE OR REPLACE FUNCTION public."ORA_SET_ROLE"(p_papel text, p_resposta text) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
DECLARE
  desafio  text;
  esperado text;
BEGIN
  SELECT s."DESAFIO" INTO desafio
    FROM public."ORA_ROLE_SESSION" s
   WHERE s."SESSAO_PID" = pg_backend_pid() AND s."SESSAO_INICIO" = public."ORA_SESSION_START"();
  SELECT lower(r."HASH") INTO esperado
    FROM "VELKO"."ROLE_SENHA" r
   WHERE r."ROLE" = upper(p_papel);
  IF desafio IS NULL OR esperado IS NULL OR p_resposta IS NULL
     OR p_resposta <> encode(public."ORA_HMAC_SHA256"(convert_to(esperado, 'UTF8'), convert_to(desafio, 'UTF8')), 'hex') THEN
    RAISE EXCEPTION 'ORA-01979: senha inválida ou ausente para a função'
      USING ERRCODE = 'invalid_password';
  END IF;
  -- A challenge is answered once.
  UPDATE public."ORA_ROLE_SESSION" s
     SET "DESAFIO" = NULL, "ROLE" = upper(p_papel)
   WHERE s."SESSAO_PID" = pg_backend_pid();
END
$$;

CREATE OR REPLACE FUNCTION public."ORA_ROLE_ENABLED"(p_papel text) RETURNS numeric
LANGUAGE sql STABLE SECURITY DEFINER
SET search_path = pg_catalog, pg_temp
AS $$
  SELECT CASE WHEN EXISTS (SELECT 1 FROM public."ORA_ROLE_SESSION" s
                            WHERE s."SESSAO_PID" = pg_backend_pid()
                              AND s."SESSAO_INICIO" = public."ORA_SESSION_START"()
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
CREATE OR REPLACE FUNCTION public."ORA_TO_CHAR"(p_numero numeric, p_formato text) RETURNS text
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
CREATE OR REPLACE FUNCTION public."ORA_TO_DATE"(p_texto text, p_formato text) RETURNS timestamp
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
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$
  SELECT CASE WHEN p_valor <> 0 AND abs(p_valor) < 1 THEN replace(CAST(trim_scale(p_valor) AS text), '0.', '.')
              ELSE CAST(trim_scale(p_valor) AS text) END
$$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor integer) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor bigint) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor double precision) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT public."ORA_TEXT"(CAST(p_valor AS numeric)) $$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor text) RETURNS text
LANGUAGE sql IMMUTABLE AS $$ SELECT p_valor $$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor timestamp) RETURNS text
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;
CREATE OR REPLACE FUNCTION public."ORA_TEXT"(p_valor timestamptz) RETURNS text
LANGUAGE sql STABLE STRICT AS $$ SELECT CAST(p_valor AS text) $$;

-- SUBSTR: position 0 is 1, a negative position counts from the end; a length
-- below 1, a position outside the text and an empty result give NULL.
CREATE OR REPLACE FUNCTION public."ORA_SUBSTR"(p_texto text, p_inicio numeric, p_tamanho numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$
  SELECT CASE WHEN c.inicio < 1 OR c.inicio > c.total OR trunc(p_tamanho) < 1 THEN NULL
              ELSE NULLIF(substr(p_texto, c.inicio::integer, LEAST(trunc(p_tamanho), c.total)::integer), '') END
    FROM (SELECT length(p_texto) AS total,
                 CASE WHEN trunc(p_inicio) < 0 THEN length(p_texto) + trunc(p_inicio) + 1
                      WHEN trunc(p_inicio) = 0 THEN 1
                      ELSE trunc(p_inicio) END AS inicio) c
$$;

CREATE OR REPLACE FUNCTION public."ORA_SUBSTR"(p_texto text, p_inicio numeric) RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_SUBSTR"(p_texto, p_inicio, length(p_texto)) $$;

-- Date arithmetic in days, to the second: date + days, days + date, date - days.
CREATE OR REPLACE FUNCTION public."ORA_DATE_PLUS_DAYS"(p_data timestamp, p_dias numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT p_data + make_interval(secs => round(p_dias * 86400)::double precision) $$;

CREATE OR REPLACE FUNCTION public."ORA_DAYS_PLUS_DATE"(p_dias numeric, p_data timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_DATE_PLUS_DAYS"(p_data, p_dias) $$;

CREATE OR REPLACE FUNCTION public."ORA_DATE_MINUS_DAYS"(p_data timestamp, p_dias numeric) RETURNS timestamp
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT public."ORA_DATE_PLUS_DAYS"(p_data, -p_dias) $$;

-- An operator cannot be replaced: it is created once and then follows its function.
DO $$
BEGIN
  IF to_regoperator('public.+(timestamp, numeric)') IS NULL THEN
    CREATE OPERATOR public.+ (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public."ORA_DATE_PLUS_DAYS");
  END IF;
  IF to_regoperator('public.+(numeric, timestamp)') IS NULL THEN
    CREATE OPERATOR public.+ (LEFTARG = numeric, RIGHTARG = timestamp, FUNCTION = public."ORA_DAYS_PLUS_DATE");
  END IF;
  IF to_regoperator('public.-(timestamp, numeric)') IS NULL THEN
    CREATE OPERATOR public.- (LEFTARG = timestamp, RIGHTARG = numeric, FUNCTION = public."ORA_DATE_MINUS_DAYS");
  END IF;
END
$$;

-- The difference a - b as Oracle gives it. PostgreSQL gives the difference of
-- two dates as an interval, Oracle as a number of days; the differences of
-- numbers and a date minus days pass through.
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca interval) RETURNS numeric
LANGUAGE sql IMMUTABLE STRICT AS $$ SELECT extract(epoch FROM p_diferenca) / 86400 $$;
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca bigint) RETURNS bigint
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca integer) RETURNS integer
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca double precision) RETURNS double precision
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;
CREATE OR REPLACE FUNCTION public."ORA_DIFFERENCE"(p_diferenca timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS $$ SELECT p_diferenca $$;

-- The private state of the role functions is for their owner alone.
REVOKE ALL ON public."ORA_ROLE_SESSION" FROM PUBLIC;

-- The version this script installs. Keep it on one line: the build and the
-- layer's check read the number from here.
CREATE OR REPLACE FUNCTION public."ORA_LAYER_VERSION"() RETURNS integer LANGUAGE sql IMMUTABLE AS $$ SELECT 2 $$;

COMMIT;
