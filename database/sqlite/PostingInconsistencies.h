#pragma once

class FunctionCall;

/// VELKO_FIS.PKG_INCONSISTENCIA_CONTABIL: records and clears the inconsistencies of a failed posting.
class PostingInconsistencies {
public:
    /// GRAVA_INCONSISTENCIA: copies the pending rows into INCONSISTENCIA_CONTABILIZACAO.
    static void record(FunctionCall& call);
    /// ZERA_INCONSISTENCIA: empties the pending rows.
    static void clear(FunctionCall& call);
};
