# Medians for the timing scripts of bench/, sourced by them. FILE holds one record a line,
# "LABEL VALUE...", separated by single spaces; only the records of LABEL count. Of an even number
# of records the lower middle one is taken.

# median_record FILE LABEL FIELD: the values of the record whose FIELD (the label is field 1) is
# the median, without the label.
median_record() {
    grep "^$2 " "$1" | sort -k"$3" -n | awk '{
        record = $2; for (i = 3; i <= NF; ++i) record = record " " $i; records[NR] = record }
        END {print records[int((NR + 1) / 2)]}'
}

# median FILE LABEL: the median of the records' first value.
median() {
    median_record "$1" "$2" 2 | awk '{print $1}'
}
