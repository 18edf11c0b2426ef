/*
 * Copies one company's parameter set and its payment forms to other companies. prepara opens, for
 * each target company, a query on the set it may already have; grava then re-reads the source,
 * fills the targets' cached rows and hands the filled targets to write, which sends them in one
 * transaction. No copied row reaches the database before write, so a check that throws while rows
 * are being filled leaves the stored sets unchanged. prepara has to come first: without targets
 * grava reads the source, writes nothing and returns 0.
 */
#include "CopiaParametro.h"

#include "Database.h"
#include "DatabaseError.h"
#include "HistoricoParametro.h"
#include "ParametroSql.h"
#include "Query.h"
#include "TF_Parametro.h"
#include "U_VELKO.h"
#include "UpdateSql.h"

using platform::db::Query;

namespace {

// Declared before notCopied, which is built from it at start-up; constants of one file are
// initialised in the order they are declared.
const QString idField = QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO");
const QString companyField = QStringLiteral("Código");
/// Fields that name the company rather than describe the set.
const QStringList notCopied = {idField, companyField, QStringLiteral("Empresa")};

// The query is given the address of update, which therefore has to outlive it. It comes back
// closed, so that the caller can set the parameters before opening.
std::unique_ptr<Query> cachedQuery(const QStringList& sql, platform::db::UpdateSql& update)
{
    auto query = std::make_unique<Query>(QStringLiteral("Data_Base"));
    query->setSql(sql);
    query->setCachedUpdates(true);
    query->setUpdateObject(&update);
    return query;
}

} // namespace

// A target company and its pending rows. The UpdateSql members are declared before the queries
// that point at them and so are destroyed after them; the object is held by unique_ptr because
// moving it would change their addresses.
struct CopiaParametro::Destino {
    qlonglong empresa = 0;
    platform::db::UpdateSql conjuntoSql;
    platform::db::UpdateSql formasSql;
    std::unique_ptr<Query> conjunto;
    std::unique_ptr<Query> formas;

    bool temConjunto() const { return !conjunto->isEmpty(); }
};

CopiaParametro::CopiaParametro(TF_Parametro& lista, const QVariant& idOrigem) : lista_(lista), idOrigem_(idOrigem) {}

CopiaParametro::~CopiaParametro() = default;

void CopiaParametro::readSource()
{
    Query source(QStringLiteral("Data_Base"));
    source.setSql(ParametroSql::conjuntoPorId());
    source.paramByName(QStringLiteral("ID")).setValue(idOrigem_);
    source.open();
    // Also empty when the user has lost permission for the source company, since conjuntoPorId
    // filters by it.
    if (source.isEmpty())
        throw platform::db::ERecordChanged("Record not found or changed by another user");
    origem_.clear();
    for (int i = 0; i < source.fieldCount(); ++i)
        origem_.insert(source.field(i).name(), source.field(i).value());
    readPaymentForms();
}

void CopiaParametro::readPaymentForms()
{
    formas_.clear();
    Query forms(QStringLiteral("Data_Base"));
    forms.setSql(ParametroSql::pagamentos());
    forms.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setValue(idOrigem_);
    forms.open();
    for (forms.first(); !forms.eof(); forms.next())
        formas_.push_back({forms.fieldByName(QStringLiteral("Código")).value(),
                           forms.fieldByName(QStringLiteral("Porcentagem")).value(),
                           forms.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).value()});
}

void CopiaParametro::prepara(const QList<qlonglong>& empresas)
{
    for (qlonglong empresa : empresas) {
        auto destino = std::make_unique<Destino>();
        destino->empresa = empresa;
        destino->conjuntoSql = {ParametroSql::mainTableModify(), ParametroSql::mainTableInsert(),
                                ParametroSql::mainTableDelete()};
        destino->formasSql = {ParametroSql::pagamentoModify(), ParametroSql::pagamentoInsert(),
                              ParametroSql::pagamentoDelete()};
        destino->conjunto = cachedQuery(ParametroSql::conjuntoDaEmpresa(), destino->conjuntoSql);
        destino->conjunto->paramByName(QStringLiteral("EMPRESA")).setValue(empresa);
        destino->conjunto->open();
        destinos_.push_back(std::move(destino));
    }
}

QStringList CopiaParametro::empresasComConjunto() const
{
    QStringList companies;
    for (const auto& destino : destinos_)
        if (destino->temConjunto())
            companies << QStringLiteral("(%1) %2").arg(destino->empresa).arg(
                             destino->conjunto->fieldByName(QStringLiteral("Empresa")).asString());
    return companies;
}

int CopiaParametro::grava(bool sobrescreve)
{
    readSource();
    std::vector<Destino*> written;
    for (const auto& destino : destinos_) {
        // Asked before copySet, whose append would make a company without a set look as if it had
        // one.
        if (destino->temConjunto() && !sobrescreve)
            continue;
        copySet(*destino);
        copyPaymentForms(*destino, sobrescreve);
        written.push_back(destino.get());
    }
    write(written);
    return int(written.size());
}

void CopiaParametro::copySet(Destino& destino)
{
    Query& set = *destino.conjunto;
    HistoricoParametro::ofSets().recordWritesOf(set);
    // The hooks are set before append and post, the calls they have to catch.
    set.afterInsert = [this](Query& row) { lista_.fillDefaults(row); };
    set.beforePost = [this](Query& row) { lista_.checkSet(row); };
    if (set.isEmpty())
        set.append();
    else
        set.edit();
    // An existing set keeps its own key, as idField is not copied; an appended one must have its
    // key by the time post returns, because copyPaymentForms reads it.
    for (auto field = origem_.cbegin(); field != origem_.cend(); ++field)
        if (!notCopied.contains(field.key()))
            set.fieldByName(field.key()).setValue(field.value());
    set.fieldByName(companyField).setValue(destino.empresa);
    set.post();
}

void CopiaParametro::copyPaymentForms(Destino& destino, bool sobrescreve)
{
    const QVariant idParametro = destino.conjunto->fieldByName(idField).value();
    destino.formas = cachedQuery(ParametroSql::pagamentos(), destino.formasSql);
    Query& forms = *destino.formas;
    HistoricoParametro::ofPaymentForms().recordWritesOf(forms);
    forms.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setValue(idParametro);
    forms.open();
    // Old forms are deleted and the source's inserted under new keys: a target with 60 and 40 that
    // gets a single 100 ends up with two deletes and one insert.
    if (sobrescreve)
        while (!forms.isEmpty())
            forms.remove();
    for (const FormaPagamento& forma : formas_) {
        forms.append();
        forms.fieldByName(QStringLiteral("ID_PARAMETRO_FORMA_PAGAMENTO"))
            .setAsFloat(ProximoSequencial(QStringLiteral("VELKO_PEC.SQ_PARAMETRO_FORMA_PAGAMENTO")));
        forms.fieldByName(idField).setValue(idParametro);
        forms.fieldByName(QStringLiteral("Código")).setValue(forma.codigo);
        forms.fieldByName(QStringLiteral("Porcentagem")).setValue(forma.porcentagem);
        forms.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).setValue(forma.especie);
        forms.post();
    }
}

void CopiaParametro::write(const std::vector<Destino*>& destinos)
{
    // front() below needs at least one element.
    if (destinos.empty())
        return;
    platform::db::Database& database = destinos.front()->conjunto->database();
    database.startTransaction();
    try {
        // A set before its payment forms, which refer to it.
        for (Destino* destino : destinos) {
            destino->conjunto->applyUpdates();
            destino->formas->applyUpdates();
        }
        database.commit();
    } catch (...) {
        database.rollbackQuietly();
        throw;
    }
    // Only after the commit, so a failure above never reaches commitUpdates for any target.
    for (Destino* destino : destinos) {
        destino->conjunto->commitUpdates();
        destino->formas->commitUpdates();
    }
}
