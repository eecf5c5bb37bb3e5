#pragma once

#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace vexo {

// The value handed to a completion: a success carrying the value or a failure carrying the error.
template <class T>
class Result {
public:
    static Result success(T value) { return Result(std::in_place_index<0>, std::move(value)); }
    static Result failure(std::exception_ptr error) { return Result(std::in_place_index<1>, std::move(error)); }
    template <class E>
    static Result failure(E error) { return failure(std::make_exception_ptr(std::move(error))); }

    bool ok() const noexcept { return state_.index() == 0; }
    const T& value() const& { return get(); }
    T& value() & { return const_cast<T&>(get()); }
    std::exception_ptr error() const { return ok() ? nullptr : std::get<1>(state_); }

    // The value, or the failure rethrown unchanged.
    T take() && {
        if (!ok()) std::rethrow_exception(std::get<1>(state_));
        return std::move(std::get<0>(state_));
    }

private:
    template <std::size_t I, class V>
    Result(std::in_place_index_t<I> index, V&& v) : state_(index, std::forward<V>(v)) {}
    const T& get() const {
        if (!ok()) std::rethrow_exception(std::get<1>(state_));
        return std::get<0>(state_);
    }

    std::variant<T, std::exception_ptr> state_;
};

template <class T>
using Completion = std::function<void(Result<T>)>;

} // namespace vexo
