/*
 * Copies and empties the pending rows with plain SQL on the calling connection. record() leaves
 * them in place, so clear() must follow before the next posting's rows are collected separately.
 */
#include "PostingInconsistencies.h"

#include "FunctionCall.h"
#include "Statement.h"

void PostingInconsistencies::record(FunctionCall& call)
{
    Statement::execute(call.database(), R"(
INSERT INTO "VELKO_FIS.INCONSISTENCIA_CONTABILIZACAO"
       (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)
SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO
  FROM "VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")");
}

void PostingInconsistencies::clear(FunctionCall& call)
{
    Statement::execute(call.database(), R"(DELETE FROM "VELKO_FIS.INCONSISTENCIA_CONTABIL_PENDENTE")");
}
