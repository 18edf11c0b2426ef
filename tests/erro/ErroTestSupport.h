#pragma once

#include <QDate>
#include <QString>

#include "DatabaseError.h"

// Database chores of the error-dialog tests, all on the alias "Data_Base".

/// The error the database gives for a duplicate payment-form code.
platform::db::EDatabaseError duplicateKeyError();
/// Leaves an inconsistency pending, as a failed accounting posting does.
void addPending(double empresa, const QDate& data, double chave, const QString& especie, const QString& documento,
                const QString& descricao);
void clearPending();
int countRows(const QString& table);
/// Makes `empresa` the session's current company.
void setEmpresa(double empresa);
