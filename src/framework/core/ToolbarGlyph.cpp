/*
 * Maps a toolbar action to its icon, using the enumerator's value as the index into a table, so
 * table and enum must keep one order.
 */
#include "ToolbarGlyph.h"

#include <QString>

QIcon ToolbarGlyph::of(Action action)
{
    static const char* const files[] = {"novo",    "altera", "exclui",  "localiza", "pesquisa",
                                        "filtro",  "imprime", "sair",   "grava",    "ok",
                                        "cancela", "tabela", "historico", "copia",  "compara"};
    return QIcon(QStringLiteral(":/velko/glyphs/%1.png").arg(QLatin1String(files[action])));
}
