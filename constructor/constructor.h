// The constructor: building a puzzle from a typed quotation.
#pragma once

void Construct();
