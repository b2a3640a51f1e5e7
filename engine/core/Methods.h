#pragma once

#include <charconv>
#include <functional>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <variant>

namespace engine {

class Component;
class Routine;

// An argument of a call by name: from a message, a delayed call or a console line.
using Arg = std::variant<std::monostate, bool, int, float, std::string>;

// Thrown when an argument cannot be read as the type the operation takes.
struct BadArgument : std::runtime_error {
    using std::runtime_error::runtime_error;
};

template <class T>
T argAs(const Arg& arg);

// What every call by name reaches: messages, delayed calls, routines started by name and the
// console's `call`. One table per component class, built once; a class extends its base's table.
class Methods {
public:
    using Call = std::function<Arg(Component&, std::span<const Arg>)>;
    struct Entry {
        std::string name;
        Call call;
    };

    Methods() = default;
    Methods(std::initializer_list<Entry> entries) { add(entries); }
    Methods(const Methods& base, std::initializer_list<Entry> entries) : calls_(base.calls_) {
        add(entries);
    }

    const Call* find(std::string_view name) const {
        auto it = calls_.find(std::string(name));
        return it == calls_.end() ? nullptr : &it->second;
    }

private:
    void add(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) calls_[entry.name] = entry.call;
    }
    std::unordered_map<std::string, Call> calls_;
};

template <class V>
Arg toArg(const V& value);

namespace detail {
void startNamedRoutine(Component& owner, const std::string& name, Routine routine);
}

// Binds a member operation under a name. Missing arguments take the type's default; extra ones
// are ignored (a message may carry a value its receiver does not need). An operation that
// returns a Routine is started as a routine of that name; a returned bool, number or string
// becomes the call's result (the console prints it).
template <class T, class F, class R, class... A>
Methods::Entry bindMethod(std::string name, F fn) {
    auto call = [fn, name](Component& target, std::span<const Arg> args) -> Arg {
        T& self = static_cast<T&>(target);
        auto invoke = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (self.*
                    fn)((I < args.size() ? argAs<std::decay_t<A>>(args[I]) : std::decay_t<A>{})...);
        };
        if constexpr (std::is_same_v<R, Routine>) {
            detail::startNamedRoutine(target, name, invoke(std::index_sequence_for<A...>{}));
            return {};
        } else if constexpr (std::is_void_v<R>) {
            invoke(std::index_sequence_for<A...>{});
            return {};
        } else {
            return toArg(invoke(std::index_sequence_for<A...>{}));
        }
    };
    return {std::move(name), std::move(call)};
}

template <class T, class R, class... A>
Methods::Entry method(std::string name, R (T::*fn)(A...)) {
    return bindMethod<T, decltype(fn), R, A...>(std::move(name), fn);
}

template <class T, class R, class... A>
Methods::Entry method(std::string name, R (T::*fn)(A...) const) {
    return bindMethod<T, decltype(fn), R, A...>(std::move(name), fn);
}

template <class V>
Arg toArg(const V& value) {
    if constexpr (std::is_same_v<V, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_floating_point_v<V>) {
        return static_cast<float>(value);
    } else if constexpr (std::is_convertible_v<V, std::string>) {
        return std::string(value);
    } else {
        return Arg{};  // a result the console cannot print
    }
}

std::string argText(const Arg& arg);

template <class T>
T argAs(const Arg& arg) {
    if constexpr (std::is_same_v<T, std::string>) {
        if (auto* s = std::get_if<std::string>(&arg)) return *s;
        if (auto* i = std::get_if<int>(&arg)) return std::to_string(*i);
        if (auto* f = std::get_if<float>(&arg)) return std::to_string(*f);
        if (auto* b = std::get_if<bool>(&arg)) return *b ? "True" : "False";
        return {};
    } else if constexpr (std::is_same_v<T, bool>) {
        if (auto* b = std::get_if<bool>(&arg)) return *b;
        if (auto* i = std::get_if<int>(&arg)) return *i != 0;
        if (auto* s = std::get_if<std::string>(&arg)) {
            if (*s == "true" || *s == "True" || *s == "1") return true;
            if (*s == "false" || *s == "False" || *s == "0") return false;
        }
        if (std::holds_alternative<std::monostate>(arg)) return false;
        throw BadArgument("expected a bool");
    } else if constexpr (std::is_arithmetic_v<T>) {
        if (auto* i = std::get_if<int>(&arg)) return static_cast<T>(*i);
        if (auto* f = std::get_if<float>(&arg)) return static_cast<T>(*f);
        if (auto* b = std::get_if<bool>(&arg)) return static_cast<T>(*b);
        if (std::holds_alternative<std::monostate>(arg)) return T{};
        const std::string& s = std::get<std::string>(arg);
        T value{};
        auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
        if (error != std::errc() || end != s.data() + s.size()) {
            throw BadArgument("'" + s + "' is not a number");
        }
        return value;
    } else {
        static_assert(sizeof(T) == 0, "operations called by name take bool, numbers or strings");
    }
}

}  // namespace engine
