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

/// A copy of a set, with its payment forms, for other companies. The copies pass the checks of
/// a set saved from the detail window, are recorded in the change history, and are written in
/// one transaction: all of them or none. The set copied is read as it is stored when the copies
/// are written, never as a list showed it earlier.
class CopiaParametro {
public:
    /// The set whose ID_PARAMETRO_ORDEM_COMPRA_GADO is `idOrigem`, checked by `lista`'s rules.
    CopiaParametro(TF_Parametro& lista, const QVariant& idOrigem);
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

    void readSource();
    void readPaymentForms();
    void copySet(Destino& destino);
    void copyPaymentForms(Destino& destino, bool sobrescreve);
    void write(const std::vector<Destino*>& destinos);

    TF_Parametro& lista_;
    const QVariant idOrigem_;
    /// The source set's fields by name.
    QVariantMap origem_;
    std::vector<FormaPagamento> formas_;
    std::vector<std::unique_ptr<Destino>> destinos_;
};
