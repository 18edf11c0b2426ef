#pragma once

#include <QStringList>

namespace platform::db {
class Query;
class UpdateSql;
} // namespace platform::db

/// The payment-form catalogue as the cached queries of these tests read it.
QStringList paymentFormSelect();

/// Makes `forms` a cached-updates query of the payment-form catalogue written by `update`.
void cachePaymentForms(platform::db::Query& forms, platform::db::UpdateSql& update);
