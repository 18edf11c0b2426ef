#pragma once

namespace platform::db::sql {

/// Lambdas combined into one visitor for std::visit.
template <class... Fs>
struct Overloaded : Fs... {
    using Fs::operator()...;
};
template <class... Fs>
Overloaded(Fs...) -> Overloaded<Fs...>;

} // namespace platform::db::sql
