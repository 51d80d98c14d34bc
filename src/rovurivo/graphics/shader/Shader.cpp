// A shader program: compiling and linking (with build diagnostics), its attributes and
// uniforms, the per-vertex values it is fed, and binding.

#include "rovurivo/graphics/shader/Shader.hpp"

#include <cstdio>
#include <stdexcept>
#include <string>

#include "rovurivo/graphics/hardware/DrawCommand.hpp"
#include "rovurivo/graphics/hardware/RenderBuffer.hpp"
#include "rovurivo/graphics/hardware/opengl/GLUtils.hpp"

namespace rovurivo::graphics::shader {

using platform::gl::GL;
using hardware::opengl::GLUtils;

// --- Attribute -----------------------------------------------------------------------------

const std::string& Attribute::set_name(const std::string& name) {
    // Stored before rebind(), which looks the location up by this name.
    _name = name;
    rebind();
#ifdef VANTOR_GL_DEBUG
    if (index == -1 && parent->glProgram) {
        std::fprintf(stderr, "attribute '%s' is not declared or not used in shader source.\n", name.c_str());
    }
#endif
    return *_name;
}

void Attribute::set_data(std::vector<double>&& values) {
    // -1 stands just before the first value, so the next read advances to position 0.
    set_dataPos(-1);
    _data = std::move(values);
}

void Attribute::set_data(const std::vector<double>& values) {
    set_dataPos(-1);
    // assign can reuse the storage already held when the new values fit in it.
    _data.assign(values.begin(), values.end());
}

std::int32_t Attribute::set_dataPos(std::int32_t pos) {
    // With 4 values, position 4 becomes 0 and 5 becomes 1. Negative positions skip the wrap, which
    // keeps -1 as the restart mark, and the empty test avoids a modulo by zero.
    if (pos >= 0 && !_data.empty()) pos = pos % static_cast<std::int32_t>(_data.size());
    _dataPos = pos;
    return _dataPos;
}

void Attribute::rebind() {
    // Before the program is built there is nothing to resolve; the build resolves every
    // attribute once it has linked.
    if (_name && parent->glProgram.isCurrent()) {
        index = GL::context().getAttribLocation(parent->glProgram.get(), *_name);
    } else {
        // -1 makes get_isEnabled() false, so the attribute is left out of records and pointers
        // until a later rebind finds it.
        index = -1;
    }
    set_dataPos(-1);
}

double Attribute::nextValue() {
    // Returning here also keeps the index below from reaching into an empty list.
    if (_data.empty()) return 0;
    // The increment wraps before it can overflow: dataPos stays below the data length.
    set_dataPos(_dataPos + 1);
    // With three values, successive calls read positions 0, 1, 2 and then 0 again, so a short list
    // repeats over the vertices.
    return _data[static_cast<std::size_t>(_dataPos)];
}

// --- Shader --------------------------------------------------------------------------------

std::int32_t& Shader::idSeq() {
    static std::int32_t seq = 0;
    return seq;
}

// Ids count up from 0 in order of construction. No GL call is made here.
Shader::Shader(std::string vertexSrc, std::string fragmentSrc)
    : vertexSource(std::move(vertexSrc)), fragmentSource(std::move(fragmentSrc)), id(idSeq()++) {}

// The status is not checked here; a source that fails to compile still yields an object, and
// link() passes it to logBuildDiagnostics. The returned object owns the GL shader.
platform::gl::ShaderObject Shader::compile(platform::gl::Enum type, const std::string& source) {
    auto& gl = GL::context();
    platform::gl::ShaderObject shader = platform::gl::makeShader(type);
    gl.shaderSource(shader.get(), source);
    gl.compileShader(shader.get());
    return shader;
}

void Shader::logBuildDiagnostics(platform::gl::Handle vs, platform::gl::Handle fs, platform::gl::Handle program) {
#ifdef VANTOR_GL_DEBUG
    auto& gl = GL::context();
    if (!gl.getShaderParameter(vs, GL::COMPILE_STATUS)) {
        std::fprintf(stderr, "Shader #%d vertex source: %s\n", id, gl.getShaderInfoLog(vs).c_str());
    }
    if (!gl.getShaderParameter(fs, GL::COMPILE_STATUS)) {
        std::fprintf(stderr, "Shader #%d fragment source: %s\n", id, gl.getShaderInfoLog(fs).c_str());
    }
    if (!gl.getProgramParameter(program, GL::LINK_STATUS)) {
        std::fprintf(stderr, "Shader #%d link: %s\n", id, gl.getProgramInfoLog(program).c_str());
    }
#else
    (void)vs;
    (void)fs;
    (void)program;
#endif
}

platform::gl::ProgramObject Shader::link(const std::string& vertex, const std::string& fragment,
                                         std::initializer_list<const Attribute*> fixed) {
    auto& gl = GL::context();
    // The shader objects are deleted when this returns: attached, they live on in the program
    // and go with it.
    const platform::gl::ShaderObject vs = compile(GL::VERTEX_SHADER, vertex);
    const platform::gl::ShaderObject fs = compile(GL::FRAGMENT_SHADER, fragment);
    platform::gl::ProgramObject program = platform::gl::makeProgram();
    gl.attachShader(program.get(), fs.get());
    gl.attachShader(program.get(), vs.get());
    // Bound locations take effect only at the next link, so this comes before linkProgram. Each
    // attribute passed in `fixed` must have a name and a resolved location, since both are used
    // unchecked.
    for (const Attribute* attribute : fixed) gl.bindAttribLocation(program.get(), attribute->index, *attribute->get_name());
    gl.linkProgram(program.get());
    logBuildDiagnostics(vs.get(), fs.get(), program.get());
    return program;
}

void Shader::build() {
    glProgram = link(compiledVertexSource(), compiledFragmentSource());  // a program built before is deleted
    // Rebinding asks glProgram for locations, so it has to follow the assignment above. A new link
    // may place attributes elsewhere or drop unused ones.
    position.rebind();
    texCoord.rebind();
    color.rebind();
    for (const std::string& name : attributeNames) attributes.at(name)->rebind();
}

void Shader::ensureBuilt() {
    // A program made in another context (a shader kept from an earlier window, such as the
    // shared default ones) names nothing here, or another object of this context: build anew.
    if (!glProgram.isCurrent()) {
        // Clears the cached uniform locations first, because build() in a subclass may look
        // uniforms up at once and would otherwise receive those of the old program.
        destroy();
        build();
    }
}

void Shader::bind() {
    ensureBuilt();
    auto& gl = GL::context();
    // uniform1f writes to the current program, so this must precede the uniform loop.
    gl.useProgram(glProgram.get());
    for (const std::string& name : uniformNames) {
        gl.uniform1f(uniformIndex(name), static_cast<float>(uniformValues.at(name)));
    }
    gl.enableVertexAttribArray(position.index);
    // A disabled attribute has no name or location -1, which is not a valid array index.
    if (texCoord.get_isEnabled()) gl.enableVertexAttribArray(texCoord.index);
    if (color.get_isEnabled()) gl.enableVertexAttribArray(color.index);
    for (const std::string& name : attributeNames) {
        const Attribute& attribute = *attributes.at(name);
        if (attribute.get_isEnabled()) gl.enableVertexAttribArray(attribute.index);
    }
    GLUtils::drawCheck();
}

// Mirrors the tests in bind(), so the arrays switched off match those switched on only if no
// attribute is renamed or rebound in between.
void Shader::unbind() {
    auto& gl = GL::context();
    gl.useProgram(0);
    gl.disableVertexAttribArray(position.index);
    if (texCoord.get_isEnabled()) gl.disableVertexAttribArray(texCoord.index);
    if (color.get_isEnabled()) gl.disableVertexAttribArray(color.index);
    for (const std::string& name : attributeNames) {
        const Attribute& attribute = *attributes.at(name);
        if (attribute.get_isEnabled()) gl.disableVertexAttribArray(attribute.index);
    }
}

// Shared by all shaders and holds non-owning pointers. prepare() clears it before use, so its
// contents mean nothing between calls.
std::vector<Attribute*>& Shader::_customScratch() {
    static std::vector<Attribute*> scratch;
    return scratch;
}

bool Shader::prepare(hardware::DrawCommand& drawCommand, hardware::RenderBuffer& buffer, bool colour) {
    // Without a position nothing is written or uploaded, and the result is the same false as for a
    // plain triangle stream.
    if (!position.get_isEnabled()) return false;
    std::vector<Attribute*>& custom = _customScratch();
    custom.clear();
    // The order of attributeNames fixes the order of the custom blocks; setAttributePointers walks
    // the same list with the same enabled test, and the two must stay in step.
    for (const std::string& name : attributeNames) {
        Attribute* attribute = attributes.at(name).get();
        if (attribute->get_isEnabled()) custom.push_back(attribute);
    }
    buffer.use();
    const bool uv = texCoord.get_isEnabled();
    const bool col = colour && color.get_isEnabled();
    // Per-vertex custom values are given for three vertices a triangle, so only a stream
    // without them may share the corners of a quad.
    const bool quads = custom.empty() && drawCommand.triangleCount > 0 &&
                       drawCommand.quadTriangles == drawCommand.triangleCount &&
                       buffer.prepareQuads(drawCommand, uv, col);
    if (quads) {
        buffer.updateGraphicsCard();
        // The triangle count only places custom blocks, and a quad stream has none, so its smaller
        // number of records does not matter here.
        setAttributePointers(drawCommand.triangleCount, 0, colour);
        return true;
    }
    // The record written must have the same parts that setAttributePointers derives from uv and
    // colour; a mismatch would shift every later field.
    if (uv && col) {
        buffer.prepareVertexUVandColor(drawCommand);
    } else if (uv) {
        buffer.prepareVertexAndUV(drawCommand);
    } else if (col) {
        buffer.prepareVertexAndColor(drawCommand);
    } else {
        buffer.prepareVertexOnly(drawCommand);
    }
    // Three vertices a triangle: 2 triangles need 6 elements of each custom attribute, appended
    // after the interleaved records.
    buffer.addVertexAttribData(custom, drawCommand.triangleCount * 3);
    buffer.updateGraphicsCard();
    setAttributePointers(drawCommand.triangleCount, 0, colour);
    return false;
}

std::int32_t Shader::recordBytes(bool colour) const {
    // Two floats of position, two more with texture coordinates and one 4-byte colour word: 8, 12,
    // 16 or 20 bytes.
    return ((texCoord.get_isEnabled() ? 4 : 2) + (colour && color.get_isEnabled() ? 1 : 0)) * 4;
}

// Offsets are laid out in three steps: fields within a record, the end of all records, then one
// block per custom attribute. With both optional parts the stride is 20, texture coordinates start
// at byte 8 and colour at byte 16.
void Shader::setAttributePointers(std::int32_t nbTriangles, std::uintptr_t base, bool colour) {
    auto& gl = GL::context();
    const bool uv = texCoord.get_isEnabled();
    const bool col = colour && color.get_isEnabled();
    std::uintptr_t offset = 0;
    const std::int32_t stride = recordBytes(colour);
    gl.vertexAttribPointer(position.index, 2, GL::FLOAT, false, stride, base);
    offset = 8;
    if (uv) {
        gl.vertexAttribPointer(texCoord.index, 2, GL::FLOAT, false, stride, base + offset);
        offset += 8;
    }
    if (col) {
        // The colour word is read as four bytes, normalized so that 255 arrives in the shader as
        // 1.0.
        gl.vertexAttribPointer(color.index, 4, GL::UNSIGNED_BYTE, true, stride, base + offset);
        offset += 4;
    }
    // Here offset equals the record size, so this gives the first byte after the interleaved
    // records: 20 bytes, 2 triangles and base 0 give 20 * 2 * 3 = 120.
    offset = base + offset * static_cast<std::uintptr_t>(nbTriangles) * 3;
    for (const std::string& name : attributeNames) {
        const Attribute& attribute = *attributes.at(name);
        if (!attribute.get_isEnabled()) continue;
        // Stride 0 tells GL that the values are tightly packed, as each custom attribute has a
        // block of its own.
        gl.vertexAttribPointer(attribute.index, attribute.valuesPerElement, GL::FLOAT, false, 0, offset);
        // Four bytes a float: a two-value attribute over 2 triangles takes 2 * 2 * 3 * 4 = 48
        // bytes, so a block starting at 120 is followed by one at 168.
        offset += static_cast<std::uintptr_t>(attribute.valuesPerElement) * nbTriangles * 3 * 4;
    }
}

// The program object itself is kept; it goes when build() assigns a new one or the shader is
// deleted.
void Shader::destroy() { uniformIndices.clear(); }

void Shader::setUniform(const std::string& name, double value) {
    // Each name is listed once, so setting a uniform again only replaces its value. The value
    // reaches GL at the next bind().
    if (!uniformValues.contains(name)) uniformNames.push_back(name);
    uniformValues[name] = value;
}

platform::gl::Location Shader::uniformIndex(const std::string& name) {
    auto it = uniformIndices.find(name);
    if (it == uniformIndices.end()) {
        // A result of -1 for a name the program does not use is cached too, so GL is asked only
        // once; GL ignores writes to location -1.
        it = uniformIndices.emplace(name, GL::context().getUniformLocation(glProgram.get(), name)).first;
    }
    return it->second;
}

platform::gl::Location Shader::attributeIndex(const std::string& name) {
    // Asks GL on every call, unlike uniformIndex, and needs a program that has been built.
    return GL::context().getAttribLocation(glProgram.get(), name);
}

Attribute& Shader::customAttribute(const std::string& name) {
    auto it = attributes.find(name);
    if (it == attributes.end()) {
        // Held by pointer, so references to the attribute stay valid when the map grows.
        auto attribute = std::make_unique<Attribute>(this);
        attribute->set_name(name);
        it = attributes.emplace(name, std::move(attribute)).first;
        // Names and map entries are added together; the loops that call attributes.at(name) rely
        // on each listed name having an entry.
        attributeNames.push_back(name);
    }
    return *it->second;
}

namespace {

// A vertex attribute holds 1 to 4 floats (float to vec4). GL has no pointer for another count,
// and the vertex buffer would be sized by a record length the stream does not have (a negative
// count sizes it below the interleaved records: the draw would read past what was uploaded).
void checkValuesPerElement(const std::string& name, std::int32_t valuesPerElement) {
    if (valuesPerElement < 1 || valuesPerElement > 4) {
        throw std::invalid_argument("setVertexAttribData : attribute '" + name + "' has " +
                                    std::to_string(valuesPerElement) + " values per element, not 1 to 4");
    }
}

}  // namespace

void Shader::setVertexAttribData(const std::string& name, std::vector<double>&& values, std::int32_t valuesPerElement) {
    // Checked before customAttribute, so a rejected count neither registers the name nor touches
    // existing values.
    checkValuesPerElement(name, valuesPerElement);
    Attribute& attribute = customAttribute(name);
    attribute.set_data(std::move(values));
    attribute.valuesPerElement = valuesPerElement;
}

void Shader::setVertexAttribData(const std::string& name, const std::vector<double>& values,
                                 std::int32_t valuesPerElement) {
    checkValuesPerElement(name, valuesPerElement);
    Attribute& attribute = customAttribute(name);
    attribute.set_data(values);
    attribute.valuesPerElement = valuesPerElement;
}

void Shader::appendVertexAttribData(const std::string& name, const std::vector<double>& values) {
    auto it = attributes.find(name);
    if (it == attributes.end()) {
        throw std::runtime_error("appendVertexAttribData : attribute '" + name + "' was not declared");
    }
    Attribute& attribute = *it->second;
    const std::int32_t per = attribute.valuesPerElement;
    // The first test also guards the modulo against zero. With 2 values per element, 4 new values
    // pass and 3 throw.
    if (per <= 0 || values.size() % static_cast<std::size_t>(per) != 0) {
        throw std::runtime_error("appendVertexAttribData : values per element do not match");
    }
    // Built in a separate list, so the attribute keeps its old values until the whole result is
    // ready. set_data then restarts the cyclic read at the first value.
    std::vector<double> combined = attribute.get_data();
    combined.insert(combined.end(), values.begin(), values.end());
    attribute.set_data(std::move(combined));
}

std::int32_t Shader::get_floatsPerVertex() const {
    // Counts the colour word as one float, since both take 4 bytes: texture coordinates, colour
    // and a two-value custom attribute give 4 + 1 + 2 = 7. Unlike recordBytes, it includes custom
    // attributes and cannot leave the colour out.
    std::int32_t n = (texCoord.get_isEnabled() ? 4 : 2) + (color.get_isEnabled() ? 1 : 0);
    for (const auto& [name, attribute] : attributes) {
        if (attribute->get_isEnabled()) n += attribute->valuesPerElement;
    }
    return n;
}

}  // namespace rovurivo::graphics::shader
