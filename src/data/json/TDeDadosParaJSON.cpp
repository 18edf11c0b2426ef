#include "TDeDadosParaJSON.h"

#include <utility>

namespace data::json {

namespace {
// Signed, so that a record destroyed twice shows as a count below the start.
long long liveCount = 0;
} // namespace

TDeDadosParaJSON::TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI,
                                   TJSONTipoCampo ATipoDoCampoJSon)
    : NomeColunaDataSet_(std::move(ANomeColunaDataSet)),
      NomeColunaAPI_(std::move(ANomeColunaAPI)),
      TipoDoCampoJSON_(ATipoDoCampoJSon)
{
    ++liveCount;
}

TDeDadosParaJSON::~TDeDadosParaJSON() { --liveCount; }

long long TDeDadosParaJSON::liveInstances() { return liveCount; }

} // namespace data::json
