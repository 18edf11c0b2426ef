/*
 * Answers small questions for the screens and locks their input controls. Each database function
 * creates a local query on the shared alias, opens it and converts what the first row holds, so no
 * result outlives the call. Failures take different paths: LogotipoEmpresa turns them into null,
 * ProximoSequencial into its own message, and the other queries let the exception reach the
 * caller. The remaining functions work in memory on text, field states or the widget tree.
 * LeParametrosSessao is the one that also changes data, since it deletes the rows it reads.
 */
#include "U_VELKO.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextEdit>

#include "DatabaseError.h"
#include "Query.h"

using platform::db::DataSetState;
using platform::db::EDatabaseError;
using platform::db::FieldType;
using platform::db::Query;

namespace {

QString dataBase() { return QStringLiteral("Data_Base"); }
QString sessionPrefix() { return QStringLiteral("*BDE*"); }

// Compares against ASCII ranges rather than QChar::isLetter, so an accented letter such as "ã" is
// refused. "@" is refused too, which makes EmailValido reject an address with a second one.
bool isAsciiWordCharacter(QChar c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

bool caracteresValidos(const QString& text)
{
    // An empty text passes here, so EmailValido checks the length of both parts first.
    return std::all_of(text.begin(), text.end(), isAsciiWordCharacter);
}

/// Whether the widget is an input control that HabilitaControles switches off by disabling it.
bool isDisabledWhenLocked(const QWidget* w)
{
    // Of the drop-down lists only the lookup kind: a plain list of fixed items stays usable.
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QDateTimeEdit*>(w)
           || w->inherits("platform::ui::DBLookupComboBox") || qobject_cast<const QAbstractItemView*>(w)
           || w->inherits("platform::ui::DBRadioGroup");
}

bool isMultiLineEdit(const QWidget* w)
{
    return qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

} // namespace

QString upperAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= 'a' && c <= 'z')
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

QString lowerAscii(const QString& text)
{
    QString result = text;
    for (QChar& c : result)
        if (c >= 'A' && c <= 'Z')
            c = QChar(c.unicode() - 'A' + 'a');
    return result;
}

QString RazaoSocialEmpresa(double codigoEmpresa)
{
    // Answered without a query, so this case works with no connection.
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    Query q(dataBase());
    q.setSqlText(QStringLiteral("select RAZAO_SOCIAL NOME from VELKO_FIS.EMPRESA WHERE Codigo_Empresa=:empresa"));
    q.paramByName(QStringLiteral("empresa")).setAsFloat(codigoEmpresa);
    q.open();
    return q.isEmpty() ? QString() : upperAscii(q.fieldByName(QStringLiteral("NOME")).asString());
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        Query q(dataBase());
        q.setSql({QStringLiteral("SELECT LOGOTIPO FROM VELKO_FIS.EMPRESA"),
                  QStringLiteral(" WHERE CODIGO_EMPRESA = VELKO.PKG_VELKO.GET_EMPRESA")});
        q.open();
        if (q.isEmpty() || q.fieldByName(QStringLiteral("LOGOTIPO")).isNull())
            return nullptr;
        auto image = std::make_unique<QImage>();
        // Bytes in no image format that Qt can decode count as no logo.
        if (!image->loadFromData(q.fieldByName(QStringLiteral("LOGOTIPO")).asBytes()))
            return nullptr;
        return image;
    } catch (const std::exception&) {
        // A missing logo never stops a listing.
        return nullptr;
    }
}

QVariant BuscaValor(const QString& table, const QString& column, const QString& keyColumn,
                    const QString& condition, const QVariant& key)
{
    Query q(QStringLiteral("data_base"));
    QStringList lines{QStringLiteral("SELECT ") + column + QStringLiteral(" FROM ") + table + QStringLiteral(" WHERE ")
                      + keyColumn + QStringLiteral(" = :1")};
    // The parentheses keep an OR inside the condition from bypassing the key test: "A = 1 OR B =
    // 2" becomes "AND (A = 1 OR B = 2)".
    if (!condition.isEmpty())
        lines << QStringLiteral("AND (") + condition + ')';
    q.setSql(lines);
    // The key travels as text whatever type the variant holds, so the number 7 is bound as "7".
    q.paramByName(QStringLiteral("1")).setAsString(key.isNull() ? QString() : key.toString());
    q.open();
    // When several rows match, the first one fetched decides, as the statement sets no order.
    return q.isEmpty() ? QVariant() : q.field(0).value();
}

QVariant EmpresaAtual()
{
    Query q(dataBase());
    q.setSqlText(QStringLiteral("select VELKO.PKG_VELKO.Get_Empresa EMPRESA from dual"));
    q.open();
    return QVariant(int(q.fieldByName(QStringLiteral("EMPRESA")).asInteger()));
}

double ProximoSequencial(const QString& sequenceName)
{
    const QString name = sequenceName.trimmed();
    // Prepared up front so that a malformed name and a failing query raise the same message.
    const EDatabaseError missing(("Sequence " + name + QStringLiteral(" não existe!")).toStdString());
    // The name becomes statement text, so it must be a plain (schema.)name.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z][A-Za-z0-9_$#]*(\\.[A-Za-z][A-Za-z0-9_$#]*)?$"));
    // "VELKO.SEQ_NOTA" passes; "A.B.C", "1SEQ" and a name with a space inside do not.
    if (!plainName.match(name).hasMatch())
        throw missing;
    try {
        Query q(dataBase());
        // NEXTVAL uses up a number on every call, even if the caller then drops it, so call once
        // per number needed.
        q.setSqlText(QStringLiteral("SELECT ") + name + QStringLiteral(".NEXTVAL SEQUENCIAL FROM DUAL"));
        q.open();
        return q.fieldByName(QStringLiteral("SEQUENCIAL")).asFloat();
    } catch (const std::exception&) {
        throw missing;
    }
}

QDateTime DataHoraServidor()
{
    Query q(dataBase());
    // The quotes keep the mixed-case column name, which Oracle would otherwise turn into "DATA".
    q.setSqlText(QStringLiteral("select SYSDATE \"Data\" from DUAL"));
    q.open();
    return q.fieldByName(QStringLiteral("Data")).asDateTime();
}

bool DataSetAlterado(const Query* dataSet)
{
    if (!dataSet || !dataSet->active() || dataSet->isEmpty())
        return false;
    for (int i = 0; i < dataSet->fieldCount(); ++i) {
        const auto& field = dataSet->field(i);
        // Blobs are judged by their own modified flag in every state, before the text comparison
        // that serves the other fields.
        if (field.type() == FieldType::Blob) {
            if (field.blobModified())
                return true;
        } else if (dataSet->state() == DataSetState::Edit) {
            if (field.asString() != field.oldAsString())
                return true;
        } else if (dataSet->state() == DataSetState::Insert) {
            // A new row has no earlier values to compare with, so one non-null field is enough,
            // even one filled by a default.
            if (!field.isNull())
                return true;
        }
    }
    return false;
}

bool EmailValido(const QString& address)
{
    if (address.trimmed().isEmpty())
        return true;
    const int at = address.indexOf('@');
    if (at < 0)
        return false;
    const QString local = address.left(at);
    const QString domain = address.mid(at + 1);
    if (local.isEmpty() || domain.size() < 5)
        return false;
    // indexOf gives -1 for no dot, so after adding 1 a result of 0 means "none".
    const int dot = domain.indexOf('.') + 1; // counted from 1
    // At least two characters must follow the first dot: in "ab.co" dot is 3 and the limit 5 - 2 =
    // 3, which passes; in "abc.d" dot is 4, which fails.
    if (dot == 0 || dot > domain.size() - 2)
        return false;
    return caracteresValidos(local) && caracteresValidos(domain);
}

void HabilitaControles(QWidget* container, bool enable)
{
    for (QObject* child : container->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // A window of its own (a drop-down list's popup) is no control of the container.
        if (!w || w->isWindow())
            continue;
        // Recursion reaches controls inside panels and group boxes, which are not themselves
        // locked.
        if (!w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
            HabilitaControles(w, enable);
        // Text fields become read-only instead of disabled, so their content can still be selected
        // and copied.
        if (auto* edit = qobject_cast<QLineEdit*>(w))
            edit->setReadOnly(!enable);
        else if (isMultiLineEdit(w) || isDisabledWhenLocked(w))
            w->setEnabled(enable);
    }
}

// Being a function, it has both values evaluated before the test, so neither argument may rely on
// the condition being true.
QVariant IIF(const QVariant& condition, const QVariant& valueIfTrue, const QVariant& valueIfFalse)
{
    return condition.toBool() ? valueIfTrue : valueIfFalse;
}

void LeParametrosSessao(QString& texto)
{
    Query q(QStringLiteral("data_base"));
    q.setSqlText(QStringLiteral("select * from velko.velko_session where name like '*BDE*%' order by n_value"));
    q.open();
    QString text;
    for (q.first(); !q.eof(); q.next()) {
        QString name = q.fieldByName(QStringLiteral("NAME")).asString();
        // A row named "*BDE*USER" with the value "ANA" yields the line "USER=ANA".
        name.remove(sessionPrefix(), Qt::CaseSensitive);
        text += name + '=' + q.fieldByName(QStringLiteral("C_VALUE")).asString() + QStringLiteral("\r\n");
    }
    q.close();
    q.setSqlText(QStringLiteral("delete velko.velko_session where name like '*BDE*%'"));
    q.execSql();
    // Assigned last, so an exception from either statement leaves the caller's text as it was.
    texto = text;
}
