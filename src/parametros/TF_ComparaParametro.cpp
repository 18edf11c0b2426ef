#include "TF_ComparaParametro.h"

#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

#include "CamposParametro.h"
#include "DatabaseError.h"
#include "LangComponent.h"
#include "ParametroSql.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "ToolbarPanel.h"

using platform::db::Query;

namespace {

/// A set as stored now, in a query of the list's shape.
std::unique_ptr<Query> storedSet(const QVariant& idParametro)
{
    auto set = std::make_unique<Query>(QStringLiteral("Data_Base"));
    set->setSql(ParametroSql::conjuntoPorId());
    set->paramByName(QStringLiteral("ID")).setValue(idParametro);
    set->open();
    if (set->isEmpty())
        throw platform::db::ERecordChanged("Record not found or changed by another user");
    return set;
}

/// A set's payment forms by code: the stored text of each of their columns.
using Formas = QMap<QString, QMap<QString, QString>>;

const QStringList formColumns = {QStringLiteral("PORCENTAGEM"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")};

Formas formasOf(const QString& idParametro)
{
    Query forms(QStringLiteral("Data_Base"));
    forms.setSql(ParametroSql::pagamentos());
    forms.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsString(idParametro);
    forms.open();
    Formas byCode;
    for (forms.first(); !forms.eof(); forms.next())
        byCode.insert(forms.fieldByName(QStringLiteral("Código")).asString(),
                      {{formColumns[0], forms.fieldByName(QStringLiteral("Porcentagem")).asString()},
                       {formColumns[1], forms.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).asString()}});
    return byCode;
}

class Comparison {
public:
    explicit Comparison(const CamposParametro& campos) : campos_(campos) {}

    void compareSets(const Query& first, const Query& second)
    {
        // The company is what the two columns are titled with.
        for (const QString& column : ParametroSql::storedColumns().mid(2)) {
            const QString field = ParametroSql::fieldOf(column);
            add(CamposParametro::tabelaConjunto, column, campos_.caption(CamposParametro::tabelaConjunto, column),
                CamposParametro::storedText(first, 0, field), CamposParametro::storedText(second, 0, field));
        }
    }

    void comparePaymentForms(const Formas& first, const Formas& second, const QString& absent)
    {
        QStringList codes = first.keys() + second.keys();
        codes.removeDuplicates();
        std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        for (const QString& code : codes) {
            const QString name = campos_.paymentFormName(code);
            if (!first.contains(code) || !second.contains(code)) {
                const QString caption = campos_.caption(CamposParametro::tabelaFormas, QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
                rows_.append({caption, first.contains(code) ? name : absent, second.contains(code) ? name : absent});
                continue;
            }
            for (const QString& column : formColumns)
                add(CamposParametro::tabelaFormas, column,
                    QStringLiteral("%1 (%2)").arg(campos_.caption(CamposParametro::tabelaFormas, column), name),
                    first[code][column], second[code][column]);
        }
    }

    QList<QStringList> rows() const { return rows_; }

private:
    void add(const QString& table, const QString& column, const QString& caption, const QString& a, const QString& b)
    {
        if (a != b)
            rows_.append({caption, campos_.shown(table, column, a), campos_.shown(table, column, b)});
    }

    const CamposParametro& campos_;
    QList<QStringList> rows_;
};

} // namespace

TF_ComparaParametro::TF_ComparaParametro(QWidget* parent, const QVariant& primeiro, const QVariant& segundo)
    : TF_Single_Form5(parent), tblDiferencas(new QTableWidget(this)), lblIguais(new QLabel(this))
{
    setObjectName(QStringLiteral("F_ComparaParametro"));
    siLang_F_ComparaParametro = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_ComparaParametro"));
    ParametroTranslations::addCompareTexts(*siLang_F_ComparaParametro);
    siLang_F_ComparaParametro->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));

    const CamposParametro campos(*siLang_F_ComparaParametro);
    Comparison comparison(campos);
    const std::unique_ptr<Query> first = storedSet(primeiro);
    const std::unique_ptr<Query> second = storedSet(segundo);
    comparison.compareSets(*first, *second);
    const QString id = QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO");
    comparison.comparePaymentForms(formasOf(CamposParametro::storedText(*first, 0, id)),
                                   formasOf(CamposParametro::storedText(*second, 0, id)),
                                   siLang_F_ComparaParametro->text(QStringLiteral("SEM_FORMA")));
    const QList<QStringList> rows = comparison.rows();

    tblDiferencas->setObjectName(QStringLiteral("tblDiferencas"));
    tblDiferencas->setColumnCount(3);
    tblDiferencas->setHorizontalHeaderLabels({siLang_F_ComparaParametro->text(QStringLiteral("CAMPO")),
                                              CamposParametro::storedText(*first, 0, QStringLiteral("Empresa")),
                                              CamposParametro::storedText(*second, 0, QStringLiteral("Empresa"))});
    tblDiferencas->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row)
        for (int column = 0; column < 3; ++column)
            tblDiferencas->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    tblDiferencas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDiferencas->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDiferencas->verticalHeader()->hide();
    tblDiferencas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lblIguais->setObjectName(QStringLiteral("lblIguais"));
    lblIguais->setText(siLang_F_ComparaParametro->text(QStringLiteral("IGUAIS")));
    lblIguais->setVisible(rows.isEmpty());

    // Below the toolbar the base window has placed.
    auto* layout = qobject_cast<QBoxLayout*>(this->layout());
    layout->addWidget(lblIguais);
    layout->addWidget(tblDiferencas, 1);
    resize(900, 420);
    setWindowTitle(siLang_F_ComparaParametro->caption(objectName()));
    tblDiferencas->setFocus();
}

QList<QStringList> TF_ComparaParametro::diferencas() const
{
    QList<QStringList> rows;
    for (int row = 0; row < tblDiferencas->rowCount(); ++row)
        rows.append({tblDiferencas->item(row, 0)->text(), tblDiferencas->item(row, 1)->text(), tblDiferencas->item(row, 2)->text()});
    return rows;
}
