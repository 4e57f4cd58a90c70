#pragma once
// Which lines a striped ball's blast clears. The values are the kinds' stored numbers; where a
// kind is optional, none means "a row or a column at random".

enum class StripeKind : int {
    Row = 0,
    Column = 1,
    Cross = 2,  ///< row and column
    Star = 3,   ///< row, column and both diagonals
};
