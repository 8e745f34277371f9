#pragma once
// One row of the built-in job tables: the table's name, the word in the
// data's code page, and the indices that get it ("0 51 240-243").
struct JobWordRow {
    const char* table;
    const char* word;
    const char* indices;
};
