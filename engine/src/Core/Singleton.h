#pragma once
// The one program-wide instance of a class, made on first use so that it
// exists before any caller, whatever the order of static construction.
namespace Core {

template <class T>
class Singleton
{
public:
    static T& Instance()
    {
        static T instance;
        return instance;
    }

protected:
    Singleton() = default;
    ~Singleton() = default;
};

} // namespace Core
