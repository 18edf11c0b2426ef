#pragma once

#include <QIcon>

/// The picture shown above a toolbar button's caption: one per action, the same in every
/// window (Imprime of a list and of the history are one action).
class ToolbarGlyph {
public:
    enum Action { Novo, Altera, Exclui, Localiza, Pesquisa, Filtro, Imprime, Sair, Grava, OK, Cancela, Tabela, Historico,
                  Copia, Compara };

    /// The picture of `action`; its disabled form is the same picture greyed.
    static QIcon of(Action action);
};
