/*
 * Shows where two parameter sets differ, one row per difference, with a column for each set. The
 * constructor loads both sets by id and copies their stored texts and payment forms into a
 * Comparison. A fill step then turns that copy into captions and values in the current language
 * and writes them to the table. The same step runs again on a language change, without loading the
 * sets again, so the window keeps showing the state at the time it was opened. The list of
 * differences handed to callers is read back from the table.
 */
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
#include "LangDispatcher.h"
#include "ParametroSql.h"
#include "ParametroTranslations.h"
#include "Query.h"
#include "ToolbarPanel.h"

using platform::db::Query;

namespace {

/// A set's payment forms by code: the stored text of each of their columns.
using Formas = QMap<QString, QMap<QString, QString>>;

// formasOf pairs these entries with query fields by position, and rows() reports differences in
// this order, so a change here has to be matched there.
const QStringList formColumns = {QStringLiteral("PORCENTAGEM"), QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")};

/// A set as stored now, in a query of the list's shape.
std::unique_ptr<Query> storedSet(const QVariant& idParametro)
{
    auto set = std::make_unique<Query>(QStringLiteral("Data_Base"));
    set->setSql(ParametroSql::conjuntoPorId());
    set->paramByName(QStringLiteral("ID")).setValue(idParametro);
    set->open();
    // An id without a row, such as a set deleted in the meantime, ends here; the exception leaves
    // the window's constructor, so no half-filled comparison appears.
    if (set->isEmpty())
        throw platform::db::ERecordChanged("Record not found or changed by another user");
    return set;
}

Formas formasOf(const QString& idParametro)
{
    Query forms(QStringLiteral("Data_Base"));
    forms.setSql(ParametroSql::pagamentos());
    forms.paramByName(QStringLiteral("PARAMETRO_ORDEM_COMPRA_GADO")).setAsString(idParametro);
    forms.open();
    Formas byCode;
    // insert replaces an existing key, so if a code came twice the last row would count. A set
    // without payment forms gives an empty map.
    for (forms.first(); !forms.eof(); forms.next())
        byCode.insert(forms.fieldByName(QStringLiteral("Código")).asString(),
                      {{formColumns[0], forms.fieldByName(QStringLiteral("Porcentagem")).asString()},
                       {formColumns[1], forms.fieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO")).asString()}});
    return byCode;
}

/// The stored texts of two sets and of their payment forms, read once and shown, named and
/// compared in the language of the moment.
class Comparison {
public:
    // Copies texts out of row 0 of each query, so the queries need not outlive this call.
    Comparison(const Query& first, const Query& second)
    {
        // The company is what the two columns are titled with.
        for (const QString& column : ParametroSql::storedColumns().mid(2)) {
            const QString field = ParametroSql::fieldOf(column);
            // The column name is kept beside the two texts because captions and display values are
            // looked up by it later.
            sets_.append({column, CamposParametro::storedText(first, 0, field), CamposParametro::storedText(second, 0, field)});
        }
        const QString id = QStringLiteral("ID_PARAMETRO_ORDEM_COMPRA_GADO");
        firstForms_ = formasOf(CamposParametro::storedText(first, 0, id));
        secondForms_ = formasOf(CamposParametro::storedText(second, 0, id));
    }

    /// The differing rows: caption, first set's value, second set's value.
    QList<QStringList> rows(const CamposParametro& campos, const QString& absent) const
    {
        QList<QStringList> rows;
        // Compares the stored texts, not the displayed ones: "10" and "10,0" count as different
        // even if they are shown alike. Null and empty texts compare as equal.
        const auto add = [&](const QString& table, const QString& column, const QString& caption, const QString& a,
                             const QString& b) {
            if (a != b)
                rows.append({caption, campos.shown(table, column, a), campos.shown(table, column, b)});
        };
        for (const StoredPair& set : sets_)
            add(CamposParametro::tabelaConjunto, set.column, campos.caption(CamposParametro::tabelaConjunto, set.column),
                set.first, set.second);
        // With forms 1 and 10 in the first set and 2 and 10 in the second, the joined keys are 1,
        // 10, 10, 2. Removing duplicates and sorting by number gives 1, 2, 10; sorting as text
        // would put 10 before 2. Forms 1 and 2 then give one row each, and 10 is compared column
        // by column.
        QStringList codes = firstForms_.keys() + secondForms_.keys();
        codes.removeDuplicates();
        std::sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) { return a.toLongLong() < b.toLongLong(); });
        for (const QString& code : codes) {
            const QString name = campos.paymentFormName(code);
            // A form held by one set only gives a single row, with its name on that side and the
            // absent text on the other; its columns are not compared.
            if (!firstForms_.contains(code) || !secondForms_.contains(code)) {
                const QString caption = campos.caption(CamposParametro::tabelaFormas, QStringLiteral("CODIGO_FORMA_PAGAMENTO"));
                rows.append({caption, firstForms_.contains(code) ? name : absent, secondForms_.contains(code) ? name : absent});
                continue;
            }
            // Both maps hold the code here. The form's name goes into the caption, since the same
            // column can differ for several forms.
            for (const QString& column : formColumns)
                add(CamposParametro::tabelaFormas, column,
                    QStringLiteral("%1 (%2)").arg(campos.caption(CamposParametro::tabelaFormas, column), name),
                    firstForms_[code][column], secondForms_[code][column]);
        }
        return rows;
    }

private:
    struct StoredPair {
        QString column;
        QString first;
        QString second;
    };
    QList<StoredPair> sets_;
    Formas firstForms_;
    Formas secondForms_;
};

} // namespace

TF_ComparaParametro::TF_ComparaParametro(QWidget* parent, const QVariant& primeiro, const QVariant& segundo)
    : TF_Single_Form5(parent), tblDiferencas(new QTableWidget(this)), lblIguais(new QLabel(this))
{
    // Set before fill runs, which looks up the window title by this object name.
    setObjectName(QStringLiteral("F_ComparaParametro"));
    siLang_F_ComparaParametro = new platform::lang::LangComponent(this, QStringLiteral("siLang_F_ComparaParametro"));
    ParametroTranslations::addCompareTexts(*siLang_F_ComparaParametro);
    siLang_F_ComparaParametro->linkTo(QStringLiteral("DataModule_Library.siLangDispatcher_Main"));

    tblDiferencas->setObjectName(QStringLiteral("tblDiferencas"));
    // The columns have to exist before fill sets header labels and items in them.
    tblDiferencas->setColumnCount(3);
    const std::unique_ptr<Query> first = storedSet(primeiro);
    const std::unique_ptr<Query> second = storedSet(segundo);
    // Shared because fill is copied into the signal connection and outlives this constructor,
    // while the two queries end with it.
    const auto comparison = std::make_shared<const Comparison>(*first, *second);
    const QStringList empresas = {CamposParametro::storedText(*first, 0, QStringLiteral("Empresa")),
                                  CamposParametro::storedText(*second, 0, QStringLiteral("Empresa"))};
    const auto fill = [this, comparison, empresas] {
        // Built anew on each run, so its captions come from the language in use at that moment.
        const CamposParametro campos(*siLang_F_ComparaParametro);
        const QList<QStringList> rows = comparison->rows(campos, siLang_F_ComparaParametro->text(QStringLiteral("SEM_FORMA")));
        tblDiferencas->setHorizontalHeaderLabels(QStringList{siLang_F_ComparaParametro->text(QStringLiteral("CAMPO"))} + empresas);
        // Rows have to exist before setItem can place anything in them. The table owns the items
        // and deletes those that are replaced or cut off.
        tblDiferencas->setRowCount(int(rows.size()));
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < 3; ++column)
                tblDiferencas->setItem(row, column, new QTableWidgetItem(rows[row][column]));
        lblIguais->setText(siLang_F_ComparaParametro->text(QStringLiteral("IGUAIS")));
        lblIguais->setVisible(rows.isEmpty());
        setWindowTitle(siLang_F_ComparaParametro->caption(objectName()));
    };
    // Fills the table once for the opening language; without a dispatcher this stays the only run.
    // The connection below has the window as its context and so ends with it.
    fill();
    // Captions, values and titles follow a change of language while the window is open.
    if (auto* dispatcher = platform::lang::LangDispatcher::find(QStringLiteral("DataModule_Library.siLangDispatcher_Main")))
        connect(dispatcher, &platform::lang::LangDispatcher::languageChanged, this, fill);
    tblDiferencas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblDiferencas->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblDiferencas->verticalHeader()->hide();
    tblDiferencas->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    lblIguais->setObjectName(QStringLiteral("lblIguais"));

    // Below the toolbar the base window has placed.
    auto* layout = qobject_cast<QBoxLayout*>(this->layout());
    // The base form's layout has to be a QBoxLayout for the cast above to succeed. The table's
    // stretch of 1 gives it the spare height.
    layout->addWidget(lblIguais);
    layout->addWidget(tblDiferencas, 1);
    resize(900, 420);
    tblDiferencas->setFocus();
}

// Returns the texts as displayed, so they are in the current language and in table order; equal
// sets give an empty list.
QList<QStringList> TF_ComparaParametro::diferencas() const
{
    QList<QStringList> rows;
    // fill puts an item in all three cells of each row, which is why item() is used without a null
    // check.
    for (int row = 0; row < tblDiferencas->rowCount(); ++row)
        rows.append({tblDiferencas->item(row, 0)->text(), tblDiferencas->item(row, 1)->text(), tblDiferencas->item(row, 2)->text()});
    return rows;
}
