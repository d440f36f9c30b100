#pragma once

#include <QList>
#include <QRandomGenerator>

// Uniform values in [0, 1) for the filler lengths and the random names.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double uniform() = 0;
};

class GeneratorRandom : public RandomSource {
public:
    double uniform() override { return m_generator.generateDouble(); }

private:
    QRandomGenerator m_generator{QRandomGenerator::securelySeeded()};
};

// For tests: hands out prepared values, then values from a fixed seed.
class ScriptedRandom : public RandomSource {
public:
    void enqueue(double value) { m_values.append(value); }
    double uniform() override {
        return m_values.isEmpty() ? m_fallback.generateDouble() : m_values.takeFirst();
    }
    int pending() const { return static_cast<int>(m_values.size()); }
    // The value that makes the random name the given number.
    static double forName(qint64 number) {
        return (static_cast<double>(number) - 0.5) / 99999999.0;
    }
    // The value that makes the filler the given length (101 to 1099 bytes).
    static double forFiller(int length) { return (length - 100 - 0.5) / 999.0; }

private:
    QList<double> m_values;
    QRandomGenerator m_fallback{1};
};
