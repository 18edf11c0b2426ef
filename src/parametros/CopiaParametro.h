#pragma once

#include <QList>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TF_Parametro;

namespace platform::db {
class Query;
}

/// A copy of the list's current set, with its payment forms, for other companies. The copies
/// pass the checks of a set saved from the detail window, are recorded in the change history,
/// and are written in one transaction: all of them or none.
class CopiaParametro {
public:
    /// The set in the current row of `lista`'s MainTable.
    explicit CopiaParametro(TF_Parametro& lista);
    ~CopiaParametro();

    /// Reads the set (if any) of each of `empresas`.
    void prepara(const QList<qlonglong>& empresas);
    /// The companies read by `prepara` that already have a set, as "(code) name".
    QStringList empresasComConjunto() const;
    /// Writes the copies; a company that has a set is overwritten, or skipped when
    /// `sobrescreve` is false. Returns the number of companies written.
    int grava(bool sobrescreve);

private:
    struct Destino;
    struct FormaPagamento {
        QVariant codigo;
        QVariant porcentagem;
        QVariant especie;
    };

    void readPaymentForms(const QVariant& idParametro);
    void copySet(Destino& destino);
    void copyPaymentForms(Destino& destino, bool sobrescreve);
    void write(const std::vector<Destino*>& destinos);

    TF_Parametro& lista_;
    /// The source set's fields by name.
    QVariantMap origem_;
    std::vector<FormaPagamento> formas_;
    std::vector<std::unique_ptr<Destino>> destinos_;
};
