/*
 * Supplies the statements that read and write the payment forms, and ties them to a query that
 * keeps its changes in a cache. The query is left closed for the caller to open, and `update` must
 * outlive its use there, as only its address is passed.
 */
#include "PaymentFormStatements.h"

#include "Query.h"
#include "UpdateSql.h"

QStringList paymentFormSelect()
{
    return {QStringLiteral("select codigo_forma_pagamento, descricao, dias"),
            QStringLiteral("from velko_mat.forma_pagamento order by codigo_forma_pagamento")};
}

void cachePaymentForms(platform::db::Query& forms, platform::db::UpdateSql& update)
{
    // The key itself may be edited, so the row is found by its old value and the new one is
    // written.
    update.modifySql = {QStringLiteral("update velko_mat.forma_pagamento set"),
                        QStringLiteral("  codigo_forma_pagamento = :codigo_forma_pagamento,"),
                        QStringLiteral("  descricao = :descricao, dias = :dias"),
                        QStringLiteral("where codigo_forma_pagamento = :OLD_codigo_forma_pagamento")};
    update.insertSql = {QStringLiteral("insert into velko_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias)"),
                        QStringLiteral("values (:codigo_forma_pagamento, :descricao, :dias)")};
    update.deleteSql = {QStringLiteral("delete from velko_mat.forma_pagamento"),
                        QStringLiteral("where codigo_forma_pagamento = :OLD_CODIGO_FORMA_PAGAMENTO")};
    forms.setCachedUpdates(true);
    forms.setUpdateObject(&update);
    forms.setSql(paymentFormSelect());
}
