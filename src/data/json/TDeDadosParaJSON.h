#pragma once

#include <QString>

#include "TJSONTipoCampo.h"

namespace data::json {

/// One mapping record: which dataset column feeds which JSON key, and as which JSON type.
class TDeDadosParaJSON {
public:
    TDeDadosParaJSON(QString ANomeColunaDataSet, QString ANomeColunaAPI, TJSONTipoCampo ATipoDoCampoJSon);
    ~TDeDadosParaJSON();
    // A record is an object with an identity: a table line points at it, its builder releases it.
    TDeDadosParaJSON(const TDeDadosParaJSON&) = delete;
    TDeDadosParaJSON& operator=(const TDeDadosParaJSON&) = delete;

    const QString& NomeColunaDataSet() const { return NomeColunaDataSet_; }
    void setNomeColunaDataSet(const QString& value) { NomeColunaDataSet_ = value; }
    const QString& NomeColunaAPI() const { return NomeColunaAPI_; }
    void setNomeColunaAPI(const QString& value) { NomeColunaAPI_ = value; }
    TJSONTipoCampo TipoDoCampoJSON() const { return TipoDoCampoJSON_; }
    void setTipoDoCampoJSON(TJSONTipoCampo value) { TipoDoCampoJSON_ = value; }

    /// Records alive in the process: lets a check see that every record was released once.
    static long long liveInstances();

private:
    QString NomeColunaDataSet_;
    QString NomeColunaAPI_;
    TJSONTipoCampo TipoDoCampoJSON_;
};

} // namespace data::json
